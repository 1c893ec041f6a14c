#include "platform/base/SourceUri.h"

namespace base {

namespace {

[[nodiscard]] bool IsAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
[[nodiscard]] bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

[[nodiscard]] char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[nodiscard]] bool SameWithoutCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

[[nodiscard]] int HexValue(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  const char lower = Lower(c);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The path with its escapes decoded; nullopt with `why` for a bad one.
[[nodiscard]] std::optional<std::string> Decode(std::string_view path, std::string& why) {
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '?' || path[i] == '#') {
      why = "a file URI with a query or a fragment names no file";
      return std::nullopt;
    }
    if (path[i] == '\0') {
      why = "the URI names a path with a NUL character";
      return std::nullopt;
    }
    if (path[i] != '%') {
      decoded.push_back(path[i]);
      continue;
    }
    const int high = i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
    const int low = i + 2 < path.size() ? HexValue(path[i + 2]) : -1;
    if (high < 0 || low < 0) {
      why = "the URI has a malformed percent-escape";
      return std::nullopt;
    }
    if (high == 0 && low == 0) {
      why = "the URI names a path with a NUL character";
      return std::nullopt;
    }
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return decoded;
}

// Splits "//HOST/REST" into HOST and "/REST"; a text without "//" has no host.
struct Parts {
  std::optional<std::string_view> host;
  std::string_view path;
};
[[nodiscard]] Parts SplitAuthority(std::string_view rest) noexcept {
  if (rest.substr(0, 2) != "//") return {std::nullopt, rest};
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {rest, std::string_view()};
  return {rest.substr(0, slash), rest.substr(slash)};
}

[[nodiscard]] std::optional<std::string> FileSource(std::string_view rest, std::string& why) {
  const Parts parts = SplitAuthority(rest);
  if (parts.host && !parts.host->empty() && !SameWithoutCase(*parts.host, "localhost")) {
    why = "only files of this computer can be opened, not of " + std::string(*parts.host);
    return std::nullopt;
  }
  if (parts.path.empty() || parts.path[0] != '/') {
    why = "a file URI names an absolute path";
    return std::nullopt;
  }
  return Decode(parts.path, why);
}

[[nodiscard]] bool IsDeviceName(std::string_view name) noexcept {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

[[nodiscard]] std::optional<std::string> DriveSource(std::string_view rest, std::string& why) {
  const Parts parts = SplitAuthority(rest);
  if (!parts.host) {
    why = "a cdda URI begins with cdda://";
    return std::nullopt;
  }
  if (parts.host->empty()) {
    if (parts.path.empty() || parts.path == "/") return std::string();
    return Decode(parts.path, why);
  }
  if (!IsDeviceName(*parts.host)) {
    why = "a cdda URI names a device by its name: " + std::string(*parts.host);
    return std::nullopt;
  }
  return "/dev/" + std::string(*parts.host);
}

}  // namespace

bool LooksLikeUri(std::string_view text) noexcept {
  // One letter and a colon is a drive letter of another system, not a scheme.
  if (text.empty() || !IsAlpha(text[0])) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i >= 2;
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::optional<std::string> SourceFromUri(std::string_view uri, std::string& why) {
  if (!LooksLikeUri(uri)) {
    why = "not a URI";
    return std::nullopt;
  }
  const std::size_t colon = uri.find(':');
  const std::string_view scheme = uri.substr(0, colon);
  const std::string_view rest = uri.substr(colon + 1);
  if (SameWithoutCase(scheme, "file")) return FileSource(rest, why);
  if (SameWithoutCase(scheme, "cdda")) return DriveSource(rest, why);
  why = "only file:// and cdda:// URIs can be opened, not " + std::string(scheme) + ":";
  return std::nullopt;
}

std::string FileUri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      uri.push_back(c);
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    uri.push_back('%');
    uri.push_back(kHex[byte >> 4]);
    uri.push_back(kHex[byte & 0x0F]);
  }
  return uri;
}

std::string UriOfSource(std::string_view source) { return source.empty() ? "cdda://" : FileUri(source); }

}  // namespace base
