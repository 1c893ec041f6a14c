// Arbitrary text as the file of chosen releases: what it reads is written
// back as a file that reads the same, entry for entry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "names/CandidateJson.h"
#include "names/RememberedChoices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<names::Choices> choices = names::ReadChoices(text);
  if (!choices) return 0;
  const std::string written = names::WriteChoices(*choices);
  const std::optional<names::Choices> again = names::ReadChoices(written);
  if (!again || again->size() != choices->size()) std::abort();
  for (const auto& [disc, candidate] : *choices) {
    const auto found = again->find(disc);
    if (found == again->end() || !candidate.names.release || !found->second.names.release) std::abort();
    if (found->second.names.release->release != candidate.names.release->release) std::abort();
    if (names::CandidatesJson({found->second}) != names::CandidatesJson({candidate})) std::abort();
  }
  return 0;
}
