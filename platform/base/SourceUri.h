#pragma once
// The sources (a disc image or a drive) that URIs name, as the desktop hands
// them over: file:// for a file of this computer and cdda:// for a drive.
// Pure functions of their text.
//
// file://HOST/PATH (or file:/PATH): HOST empty or "localhost" (any case); the
// path's percent-escapes decoded; a query, a fragment, a bad escape or an
// escaped NUL refused. cdda:// alone is the system's default drive (the
// empty source); cdda://NAME[/...] the device /dev/NAME (what follows names
// a track of the disc and is ignored); cdda:///PATH the device at PATH.

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Whether `text` begins with a URI scheme and its colon ("file:", "cdda:").
[[nodiscard]] bool LooksLikeUri(std::string_view text) noexcept;

// The source `uri` names; nullopt with `why` set when it names none this
// program opens (another scheme, another computer, a malformed URI).
[[nodiscard]] std::optional<std::string> SourceFromUri(std::string_view uri, std::string& why);

// The file:// URI of the absolute path `path`: every byte but the letters,
// digits, "-._~" and "/" percent-escaped, so SourceFromUri gives `path` back.
[[nodiscard]] std::string FileUri(std::string_view path);

// The URI that names `source` for SourceFromUri: FileUri of an absolute path,
// "cdda://" for the default drive (the empty source).
[[nodiscard]] std::string UriOfSource(std::string_view source);

}  // namespace base
