#include "window/FaceKeys.h"

#include "platform/user/User.h"

namespace {

struct FaceKey {
  int virtualKey;
  bool control;
  std::int16_t button;
};

// The buttons are the command numbers: 1 play/pause, 2 stop, 3 previous,
// 4 back, 5 next, 6 forward, 7 setup, 8 track mode, 9 eject, 10 time mode.
constexpr FaceKey kFaceKeys[] = {
    {win::VK_SPACE, false, 1},
    {'S', false, 2},
    {win::VK_LEFT, false, 4},
    {win::VK_RIGHT, false, 6},
    {win::VK_UP, false, 3},
    {win::VK_DOWN, false, 5},
    {win::VK_OEM_COMMA, false, 3},
    {win::VK_OEM_PERIOD, false, 5},
    {'E', false, 9},
    {'M', false, 8},
    {'T', false, 10},
    {win::VK_F1 + 1, false, 7},
    {'Q', true, kCloseKey},
    {win::VK_MEDIA_PLAY_PAUSE, false, 1},
    {win::VK_MEDIA_STOP, false, 2},
    {win::VK_MEDIA_NEXT_TRACK, false, 5},
    {win::VK_MEDIA_PREV_TRACK, false, 3},
};

}  // namespace

std::int16_t FaceKeyButton(win::UINT virtualKey, bool control) noexcept {
  for (const FaceKey& key : kFaceKeys) {
    // A media key means the same with Ctrl held or not.
    const bool media = key.virtualKey >= win::VK_MEDIA_NEXT_TRACK && key.virtualKey <= win::VK_MEDIA_PLAY_PAUSE;
    if (static_cast<win::UINT>(key.virtualKey) == virtualKey && (media || key.control == control)) return key.button;
  }
  return 0;
}

FocusKey FaceFocusKey(win::UINT virtualKey, bool shift, bool control) noexcept {
  if (control) return FocusKey::None;
  if (virtualKey == static_cast<win::UINT>(win::VK_TAB)) return shift ? FocusKey::Previous : FocusKey::Next;
  if (virtualKey == static_cast<win::UINT>(win::VK_RETURN)) return FocusKey::Press;
  return FocusKey::None;
}
