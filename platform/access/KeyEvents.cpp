#include "platform/access/KeyEvents.h"

#include <array>

#include "platform/user/User.h"

namespace a11y {

namespace {

struct NamedKey {
  int virtualKey;
  std::int32_t keysym;
  std::uint32_t keycode;
  const char* name;
};

constexpr std::array<NamedKey, 27> kNamedKeys{{
    {win::VK_BACK, 0xFF08, 22, "BackSpace"},
    {win::VK_TAB, 0xFF09, 23, "Tab"},
    {win::VK_RETURN, 0xFF0D, 36, "Return"},
    {win::VK_ESCAPE, 0xFF1B, 9, "Escape"},
    {win::VK_SPACE, 0x0020, 65, "space"},
    {win::VK_PRIOR, 0xFF55, 112, "Prior"},
    {win::VK_NEXT, 0xFF56, 117, "Next"},
    {win::VK_END, 0xFF57, 115, "End"},
    {win::VK_HOME, 0xFF50, 110, "Home"},
    {win::VK_LEFT, 0xFF51, 113, "Left"},
    {win::VK_UP, 0xFF52, 111, "Up"},
    {win::VK_RIGHT, 0xFF53, 114, "Right"},
    {win::VK_DOWN, 0xFF54, 116, "Down"},
    {win::VK_INSERT, 0xFF63, 118, "Insert"},
    {win::VK_DELETE, 0xFFFF, 119, "Delete"},
    {win::VK_SHIFT, 0xFFE1, 50, "Shift_L"},
    {win::VK_CONTROL, 0xFFE3, 37, "Control_L"},
    {win::VK_MENU, 0xFFE9, 64, "Alt_L"},
    {win::VK_OEM_COMMA, 0x002C, 59, ","},
    {win::VK_OEM_PERIOD, 0x002E, 60, "."},
    {win::VK_MEDIA_NEXT_TRACK, 0x1008FF17, 171, "XF86AudioNext"},
    {win::VK_MEDIA_PREV_TRACK, 0x1008FF16, 173, "XF86AudioPrev"},
    {win::VK_MEDIA_STOP, 0x1008FF15, 174, "XF86AudioStop"},
    {win::VK_MEDIA_PLAY_PAUSE, 0x1008FF14, 172, "XF86AudioPlay"},
    {win::VK_F1 + 10, 0xFFC8, 95, "F11"},
    {win::VK_F1 + 11, 0xFFC9, 96, "F12"},
    {0, 0, 0, ""},
}};

// The hardware codes of the letters a..z and the digits 0..9 on a standard
// keyboard under X11.
constexpr std::array<std::uint8_t, 26> kLetterCodes = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                                       57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
constexpr std::array<std::uint8_t, 10> kDigitCodes = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18};

}  // namespace

KeyEvent KeyEventOf(const win::user::KeyNote& key, std::int32_t timestampMs) {
  KeyEvent event;
  event.type = key.down ? 0 : 1;
  event.timestampMs = timestampMs;
  event.modifiers = (key.shift ? 1U : 0U) | (key.control ? 4U : 0U) | (key.alt ? 8U : 0U);
  const int vk = static_cast<int>(key.virtualKey);
  if (vk >= 'A' && vk <= 'Z') {
    const char letter = static_cast<char>(key.shift ? vk : vk - 'A' + 'a');
    event.keysym = letter;
    event.keycode = kLetterCodes[static_cast<std::size_t>(vk - 'A')];
    event.text = std::string(1, letter);
    event.isText = true;
    return event;
  }
  if (vk >= '0' && vk <= '9') {
    event.keysym = vk;
    event.keycode = kDigitCodes[static_cast<std::size_t>(vk - '0')];
    event.text = std::string(1, static_cast<char>(vk));
    event.isText = true;
    return event;
  }
  if (vk >= win::VK_F1 && vk < win::VK_F1 + 10) {
    event.keysym = 0xFFBE + (vk - win::VK_F1);
    event.keycode = static_cast<std::uint32_t>(67 + (vk - win::VK_F1));
    event.text = "F" + std::to_string(vk - win::VK_F1 + 1);
    return event;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.virtualKey != vk || named.keysym == 0) continue;
    event.keysym = named.keysym;
    event.keycode = named.keycode;
    event.text = named.name;
    event.isText = vk == win::VK_SPACE || vk == win::VK_OEM_COMMA || vk == win::VK_OEM_PERIOD;
    if (event.isText) event.text = std::string(1, static_cast<char>(named.keysym));
    return event;
  }
  event.keysym = vk;
  return event;
}

}  // namespace a11y
