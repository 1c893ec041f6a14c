// Arbitrary bytes as a URI: the answer is a source or a reason, never both;
// a source named by a file URI comes back unchanged through FileUri; and the
// bytes taken as a path (made absolute, NULs left out) go there and back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/SourceUri.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto source = base::SourceFromUri(input, why);
  if (source.has_value() == !why.empty()) std::abort();
  if (source && !source->empty() && (*source)[0] == '/') {
    std::string again;
    if (base::SourceFromUri(base::FileUri(*source), again) != source) std::abort();
  }
  std::string path = "/";
  for (const char c : input) {
    if (c != '\0') path.push_back(c);
  }
  std::string back;
  if (base::SourceFromUri(base::FileUri(path), back) != path) std::abort();
  return 0;
}
