#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/backend/sdl/KeyMap.h"
#include "platform/backend/sdl/TypedText.h"
#include "platform/user/User.h"

namespace {

using win::sdl::TypedText;

TEST(DesktopText, TypedTextKeepsPrintableCharactersOnly) {
  const base::Cp1252Text typed = TypedText("a\tb\x7F\xC3\xBC");
  EXPECT_EQ(typed.bytes, "ab\xFC");
  EXPECT_TRUE(typed.Complete());
  // A character the code page lacks is refused; the desktop beeps for it.
  const base::Cp1252Text lacking = TypedText("\xE6\x97\xA5\n\xC2\x81");
  EXPECT_EQ(lacking.bytes, "");
  EXPECT_EQ(lacking.refused.size(), 2U);
}

TEST(DesktopKeys, KeysBecomeVirtualKeys) {
  // SDL key codes: printable keys are their lower-case character; the others
  // are their scan code with bit 30 set.
  constexpr std::int32_t kScancodeKey = 1 << 30;
  struct Case {
    const char* name;
    std::int32_t keycode;
    unsigned virtualKey;
  };
  const Case cases[] = {
      {"a", 'a', 'A'},
      {"z", 'z', 'Z'},
      {"7", '7', '7'},
      {"Return", '\r', static_cast<unsigned>(win::VK_RETURN)},
      {"Escape", 27, static_cast<unsigned>(win::VK_ESCAPE)},
      {"Delete", 127, static_cast<unsigned>(win::VK_DELETE)},
      {"F1", kScancodeKey | 58, 0x70},
      {"F12", kScancodeKey | 69, 0x7B},
      {"Left", kScancodeKey | 80, static_cast<unsigned>(win::VK_LEFT)},
      {"keypad 5", kScancodeKey | 93, '5'},
      {"keypad Enter", kScancodeKey | 88, static_cast<unsigned>(win::VK_RETURN)},
      {"left Shift", kScancodeKey | 225, static_cast<unsigned>(win::VK_SHIFT)},
      {"right Alt", kScancodeKey | 230, static_cast<unsigned>(win::VK_MENU)},
      {"Caps Lock has no name", kScancodeKey | 57, 0},
      {"upper-case code is no key", 'A', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(win::sdl::VirtualKeyFromKeycode(c.keycode), c.virtualKey) << c.name;
}

TEST(DesktopKeys, AltMakesNoTextButAltGrDoes) {
  // SDL's modifier bits: left Shift 0x0001, left Ctrl 0x0040, left Alt 0x0100,
  // right Alt 0x0200, the mode (AltGr) key 0x4000.
  struct Case {
    const char* name;
    std::uint16_t modifiers;
    bool typing;
  };
  const Case cases[] = {
      {"nothing held", 0x0000, true},        {"Shift", 0x0001, true},      {"left Alt", 0x0100, false},
      {"Shift and left Alt", 0x0101, false}, {"right Alt", 0x0200, false}, {"AltGr, the mode key", 0x4000, true},
      {"Ctrl and AltGr", 0x4040, true},
  };
  for (const Case& c : cases) EXPECT_EQ(win::sdl::IsTyping(c.modifiers), c.typing) << c.name;
}

}  // namespace
