/*
 * Turns SDL key codes into virtual keys, by arithmetic for letters, digits and F1 to F12 and by a
 * table for the rest, and tells from the modifier bits whether text counts as typed.
 */
#include "platform/backend/sdl/KeyMap.h"

#include <SDL_keycode.h>

#include "platform/user/User.h"

namespace win::sdl {

namespace {

constexpr unsigned kVirtualF1 = 0x70;

struct KeyRow {
  SDL_Keycode keycode;
  int virtualKey;
};

// Several key codes may share a virtual key, so left and right Shift, for example, can't be told
// apart afterwards.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_KP_0, '0'},
    {SDLK_KP_1, '1'},
    {SDLK_KP_2, '2'},
    {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},
    {SDLK_KP_5, '5'},
    {SDLK_KP_6, '6'},
    {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},
    {SDLK_KP_9, '9'},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE},
    {SDLK_AUDIOSTOP, VK_MEDIA_STOP},
    {SDLK_AUDIONEXT, VK_MEDIA_NEXT_TRACK},
    {SDLK_AUDIOPREV, VK_MEDIA_PREV_TRACK},
};

}  // namespace

unsigned VirtualKeyFromKeycode(std::int32_t keycode) noexcept {
  // SDL's letter codes are the lower-case ASCII characters: 'c' is 2 past SDLK_a and gives 'C'.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<unsigned>(keycode - SDLK_a + 'A');
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<unsigned>(keycode);
  // The function keys are consecutive on both sides, so F5 gives 0x70 + 4 = 0x74.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return kVirtualF1 + static_cast<unsigned>(keycode - SDLK_F1);
  for (const KeyRow& row : kKeys) {
    if (row.keycode == keycode) return static_cast<unsigned>(row.virtualKey);
  }
  return 0;
}

// KMOD_ALT holds the bits of both Alt keys, so either one alone stops typing.
bool IsTyping(std::uint16_t modifiers) noexcept { return (modifiers & KMOD_ALT) == 0; }

}  // namespace win::sdl
