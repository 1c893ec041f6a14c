/*
 * Turns a backend's name into a backend object: one table pairs each name with the function that
 * makes it, and both ways of asking, by name or through the environment, end in a search of that
 * table.
 */
#include "platform/backend/Registry.h"

#include <cstdlib>

#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/DisplayLoss.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace win::backend {

namespace {

// A player with no screen runs on the machine's clock until it is told to end.
std::unique_ptr<Backend> MakeHeadless() {
  // The constructor asserts that no other headless backend exists, so a second request is answered
  // with nullptr before it gets there.
  if (headless::Current() != nullptr) return nullptr;
  return std::make_unique<headless::HeadlessBackend>(ScreenSize{}, headless::HeadlessTime::Real);
}

}  // namespace

const std::vector<BackendRow>& Backends() {
  static const std::vector<BackendRow> rows{
      {"headless", &MakeHeadless},
      {"sdl", &sdl::CreateSdlBackend},
  };
  return rows;
}

std::unique_ptr<Backend> CreateBackend(std::string_view name) {
  for (const BackendRow& row : Backends()) {
    if (name == row.name) return row.create();
  }
  return nullptr;
}

void SetDisplayLossHandler(std::function<void()> handler) { sdl::SetDisplayLossHandler(std::move(handler)); }

std::unique_ptr<Backend> CreateBackendFromEnvironment(std::string_view fallback) {
  const char* named = std::getenv("VANTR_BACKEND");
  // A variable set to nothing counts as unset. An unknown name gives nullptr, not the fallback.
  return CreateBackend(named != nullptr && *named != '\0' ? std::string_view(named) : fallback);
}

}  // namespace win::backend
