#include "window/FaceKeys.h"

#include <gtest/gtest.h>

#include "platform/user/User.h"

namespace {

TEST(FaceKeys, EachKeyIsOneButton) {
  struct Case {
    const char* name;
    int virtualKey;
    bool control;
    std::int16_t button;
  };
  const Case cases[] = {
      {"Space plays or pauses", win::VK_SPACE, false, 1},
      {"S stops", 'S', false, 2},
      {"Up is the previous track", win::VK_UP, false, 3},
      {"comma is the previous track", win::VK_OEM_COMMA, false, 3},
      {"Left is ten seconds back", win::VK_LEFT, false, 4},
      {"Down is the next track", win::VK_DOWN, false, 5},
      {"full stop is the next track", win::VK_OEM_PERIOD, false, 5},
      {"Right is ten seconds forward", win::VK_RIGHT, false, 6},
      {"F2 opens Setup", win::VK_F1 + 1, false, 7},
      {"M is the track mode", 'M', false, 8},
      {"E ejects", 'E', false, 9},
      {"T is the time mode", 'T', false, 10},
      {"Ctrl+Q closes", 'Q', true, kCloseKey},
      {"Q alone does nothing", 'Q', false, 0},
      {"Ctrl+S is not S", 'S', true, 0},
      {"the media play key", win::VK_MEDIA_PLAY_PAUSE, false, 1},
      {"the media stop key", win::VK_MEDIA_STOP, false, 2},
      {"the media next key, Ctrl held", win::VK_MEDIA_NEXT_TRACK, true, 5},
      {"the media previous key", win::VK_MEDIA_PREV_TRACK, false, 3},
      {"F1 does nothing", win::VK_F1, false, 0},
      {"Enter does nothing", win::VK_RETURN, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceKeyButton(static_cast<win::UINT>(c.virtualKey), c.control), c.button) << c.name;
  }
}

TEST(FaceKeys, TabShiftTabAndEnterWorkTheFocus) {
  struct Case {
    const char* name;
    int virtualKey;
    bool shift;
    bool control;
    FocusKey key;
  };
  const Case cases[] = {
      {"Tab moves on", win::VK_TAB, false, false, FocusKey::Next},
      {"Shift+Tab moves back", win::VK_TAB, true, false, FocusKey::Previous},
      {"Ctrl+Tab is not the face's", win::VK_TAB, false, true, FocusKey::None},
      {"Enter presses", win::VK_RETURN, false, false, FocusKey::Press},
      {"Shift+Enter presses too", win::VK_RETURN, true, false, FocusKey::Press},
      {"Ctrl+Enter is not the face's", win::VK_RETURN, false, true, FocusKey::None},
      {"Space keeps its own button", win::VK_SPACE, false, false, FocusKey::None},
      {"Escape does nothing new", win::VK_ESCAPE, false, false, FocusKey::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceFocusKey(static_cast<win::UINT>(c.virtualKey), c.shift, c.control), c.key) << c.name;
  }
}

}  // namespace
