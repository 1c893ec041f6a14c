#pragma once
// The initialisation-file format as text: the decisions behind the
// private-profile functions, kept apart from the file so that they can be
// called on a string.
//
// A section begins with a line "[name]"; a key line is "key=value". Names are
// compared without regard to case, and blanks (spaces and tabs) around
// section names, keys and values do not count. Lines before the first section,
// lines starting with ';' and lines without '=' belong to no key. When a
// section or key occurs twice, the first one counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The value of `key` in `section`, without its surrounding blanks; nullopt when
// the section or the key is missing.
[[nodiscard]] std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                               std::string_view key);

// The section names of the text in file order, or the keys of `section`.
[[nodiscard]] std::vector<std::string_view> ProfileSectionNames(std::string_view text);
[[nodiscard]] std::vector<std::string_view> ProfileKeyNames(std::string_view text, std::string_view section);

// The text after setting `key` in `section` to `value`: the key's own line is
// rewritten (keeping its spelling of the key and its line ending), or a new
// line goes after the last non-blank line of the section, or the section goes
// at the end of the text. A null `value` removes the key's line, a null `key`
// the whole section. Every other line stays as it was, byte for byte. New
// lines end as the text's lines do ("\r\n" when it has any, else "\n").
[[nodiscard]] std::string SetProfileValue(std::string_view text, std::string_view section, const char* key,
                                          const char* value);

// Whether the names and the value can be stored at all: no line breaks in any,
// no ']' in the section name, no '=' in the key, and neither name empty.
[[nodiscard]] bool ProfileEntryIsStorable(const char* section, const char* key, const char* value) noexcept;

// The integer reader: optional blanks, an optional sign and decimal digits up
// to the first other character; 0 when there are no digits. The value wraps
// to 32 bits.
[[nodiscard]] std::uint32_t ProfileIntFromText(std::string_view text) noexcept;

}  // namespace win
