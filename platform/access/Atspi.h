#pragma once
// The numbers of the accessibility bus's vocabulary that the tree uses: roles,
// states (bit numbers of the two-word state set), relations and coordinate
// kinds, as the AT-SPI2 interfaces define them.

#include <cstdint>

namespace a11y {

enum class Role : std::uint32_t {
  Alert = 2,
  CheckBox = 7,
  Dialog = 16,
  Frame = 23,
  Label = 29,
  List = 31,
  ListItem = 32,
  Panel = 39,
  PushButton = 43,
  Separator = 50,
  StatusBar = 54,
  Text = 61,
  Unknown = 67,
  Application = 75,
  Entry = 79,
  Notification = 101,
};

enum class State : std::uint32_t {
  Active = 1,
  Checked = 4,
  Editable = 7,
  Enabled = 8,
  Focusable = 11,
  Focused = 12,
  Modal = 16,
  Pressed = 20,
  Selectable = 22,
  Selected = 23,
  Sensitive = 24,
  Showing = 25,
  SingleLine = 26,
  Visible = 30,
  SelectableText = 38,
  IsDefault = 39,
  Checkable = 41,
  ReadOnly = 43,
};

// A state set as one 64-bit word; the bus carries it as two 32-bit words.
using StateSet = std::uint64_t;
[[nodiscard]] constexpr StateSet Bit(State state) noexcept { return StateSet{1} << static_cast<std::uint32_t>(state); }
[[nodiscard]] constexpr bool Has(StateSet set, State state) noexcept { return (set & Bit(state)) != 0; }

enum class Relation : std::uint32_t {
  LabelFor = 1,
  LabelledBy = 2,
};

// How a client asks for coordinates.
enum class CoordType : std::uint32_t { Screen = 0, Window = 1, Parent = 2 };

// The role's name as the bus names it.
[[nodiscard]] const char* RoleName(Role role) noexcept;

}  // namespace a11y
