// Arbitrary text as lines of a vantr-script script: every line is read to a
// command, a blank or an error with a reason, and a command's disc times and
// texts keep their documented bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/vantr-script/ScriptLine.h"
#include "platform/base/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const script::ParsedLine parsed = script::ParseLine(line);
    if (const auto* error = std::get_if<script::ParseError>(&parsed)) {
      if (error->why.empty()) std::abort();
    }
    if (const auto* command = std::get_if<script::Command>(&parsed)) {
      if (command->trackFrames.size() > script::kMaxScriptTracks) std::abort();
      for (const std::uint32_t frames : command->trackFrames) {
        if (frames == 0 || script::ParseDiscTime(script::DiscTimeText(frames)) != frames) std::abort();
      }
      // A typed text and a written file hold only characters that come back
      // through UTF-8.
      constexpr auto strict = base::Cp1252Mode::Strict;
      const auto survives = [&](const std::string& bytes) {
        return base::Cp1252FromUtf8(base::Utf8FromCp1252(bytes, strict), strict).bytes == bytes;
      };
      if (command->verb == script::Verb::Type && !survives(command->text)) std::abort();
      for (const std::string& line : command->lines) {
        if (command->verb == script::Verb::Write && !survives(line)) std::abort();
      }
    }
  }
  return 0;
}
