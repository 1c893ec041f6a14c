#include "engine/DiscNaming.h"

DiscNamingState discNaming;

void ResetDiscNaming() noexcept {
  const std::uint64_t ticket = discNaming.ticket + 1;
  discNaming = DiscNamingState{};
  discNaming.ticket = ticket;
}
