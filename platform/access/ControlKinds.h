#pragma once
// The decisions that turn the platform's windows into accessible objects,
// as small pure functions: what a control of a class is, a caption's access
// letter, which static text names which field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "platform/access/Atspi.h"

namespace a11y {

enum class ControlKind : std::uint8_t { PushButton, CheckBox, Group, Separator, Label, Edit, List, Hidden };

// The kind of a control of class `className` (any case) and style `style`.
[[nodiscard]] ControlKind KindOfControl(std::string_view className, win::DWORD style) noexcept;
[[nodiscard]] Role RoleOf(ControlKind kind) noexcept;

// A caption without its access-letter marks: "&Track List:" is "Track List:"
// with the letter 't'; "&&" stands for one '&'. No letter: 0.
struct Caption {
  std::string text;
  char letter = 0;
  friend bool operator==(const Caption&, const Caption&) = default;
};
[[nodiscard]] Caption StripAccessLetter(std::string_view caption);

// The key binding of an access letter as the bus gives it: the mnemonic
// ("<Alt>t"), the sequence and the shortcut, separated by ';'. Empty for 0.
[[nodiscard]] std::string AccessKeyBinding(char letter, std::string_view shortcut = {});

// For each label, the index in `fields` of the field it names, or -1: the
// nearest field to its right on the same line or below it in the same
// column, within a few pixels. Each field is named by one label at most (the
// nearest).
[[nodiscard]] std::vector<int> LabelTargets(const std::vector<win::RECT>& labels, const std::vector<win::RECT>& fields);

}  // namespace a11y
