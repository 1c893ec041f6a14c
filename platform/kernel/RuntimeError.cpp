#include "platform/kernel/RuntimeError.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kernel/MessageBoxHook.h"

namespace win {

CodeLocation LocationOf(CallSite site) noexcept {
  // The bare file name, so that the location does not depend on where the
  // source tree was checked out.
  std::string_view file = site.file != nullptr ? site.file : "";
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return {static_cast<WORD>((hash >> 16) ^ (hash & 0xFFFF)), static_cast<WORD>(site.line)};
}

std::string RuntimeErrorText(int error, CallSite site) {
  const CodeLocation location = LocationOf(site);
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %d at %04X:%04X.", error, location.segment, location.offset);
  return text;
}

void RunTimeError(int error, CallSite site) {
  const std::string text = RuntimeErrorText(error, site);
  ShowMessageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONHAND | MB_SYSTEMMODAL);
  std::fflush(nullptr);
  std::_Exit(error);
}

}  // namespace win
