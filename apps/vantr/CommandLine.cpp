#include "apps/vantr/CommandLine.h"

#include <filesystem>
#include <system_error>

#include "platform/base/SourceUri.h"

namespace {

CommandLine Invalid(std::string why) {
  CommandLine line;
  line.valid = false;
  line.why = std::move(why);
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return {};
  if (argc > 2) return Invalid("one source at most");
  const std::string argument = argv[1] != nullptr ? argv[1] : "";
  if (argument.empty()) return Invalid("the source is empty");
  std::error_code error;
  CommandLine line;
  if (std::filesystem::exists(argument, error)) {
    line.source = argument;
    return line;
  }
  if (base::LooksLikeUri(argument)) {
    std::string why;
    line.source = base::SourceFromUri(argument, why);
    if (!line.source) return Invalid(argument + ": " + why);
    return line;
  }
  if (argument[0] == '-') return Invalid("there is no option " + argument);
  // A file that is not there is named all the same: the drive says why it
  // cannot be opened, as it does for VANTR_CDROM.
  line.source = argument;
  return line;
}
