#include <gtest/gtest.h>

#include "platform/access/ControlKinds.h"
#include "platform/access/KeyEvents.h"
#include "platform/access/TextUnits.h"
#include "platform/mci/Mci.h"
#include "platform/user/User.h"
#include "window/AccessFace.h"

namespace {

using a11y::Caption;
using a11y::ControlKind;
using a11y::TextRange;
using a11y::TextUnit;

TEST(AccessLetter, MarksOutOfTheNameTheLetterKept) {
  struct Case {
    const char* caption;
    Caption stripped;
  };
  const Case cases[] = {
      {"&Track List:", {"Track List:", 't'}},
      {"Title/&Artist:", {"Title/Artist:", 'a'}},
      {"Rock && Roll", {"Rock & Roll", 0}},
      {"&&&Play", {"&Play", 'p'}},
      {"&One &Two", {"One Two", 'o'}},
      {"ends in &", {"ends in ", 0}},
      {"", {"", 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(a11y::StripAccessLetter(c.caption), c.stripped) << c.caption;
  EXPECT_EQ(a11y::AccessKeyBinding('p'), "<Alt>p;;");
  EXPECT_EQ(a11y::AccessKeyBinding(0, "space"), ";;space");
  EXPECT_EQ(a11y::AccessKeyBinding(0), "");
}

TEST(ControlKinds, EachClassOfThePlatformAsItsKind) {
  struct Case {
    const char* className;
    win::DWORD style;
    ControlKind kind;
  };
  const Case cases[] = {
      {"BorShade", 0x50008001, ControlKind::Group},     {"BorShade", 0x50000002, ControlKind::Separator},
      {"borshade", 0x50000005, ControlKind::Separator}, {"BorBtn", 0x50030001, ControlKind::PushButton},
      {"BorCheck", 0x50030003, ControlKind::CheckBox},  {"BUTTON", 0x50010000, ControlKind::PushButton},
      {"Button", 0x50010001, ControlKind::PushButton},  {"Button", 0x50010003, ControlKind::CheckBox},
      {"Button", 0x50010002, ControlKind::CheckBox},    {"BorStatic", 0x50020002, ControlKind::Label},
      {"STATIC", 0x50000081, ControlKind::Label},       {"EDIT", 0x50810080, ControlKind::Edit},
      {"LISTBOX", 0x50A10101, ControlKind::List},       {"BorIcon", 0x50000010, ControlKind::Hidden},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a11y::KindOfControl(c.className, c.style), c.kind) << c.className << " " << std::hex << c.style;
  }
}

TEST(LabelTargets, TheNearestFieldToTheRightOrBelow) {
  // Pixels of a dialog like Setup's: two labels left of their fields, a list
  // below the second field's row, and labels above two lists side by side.
  const std::vector<win::RECT> labels = {
      {10, 70, 73, 82},    // "Title/Artist:" left of field 0
      {10, 90, 73, 102},   // "Track List:" left of field 1
      {6, 6, 120, 18},     // above field 3
      {128, 6, 242, 18},   // above field 4
      {10, 300, 60, 310},  // no field near
  };
  const std::vector<win::RECT> fields = {
      {81, 67, 246, 85}, {81, 89, 246, 107}, {81, 113, 246, 176}, {8, 24, 122, 183}, {128, 24, 242, 183},
  };
  EXPECT_EQ(a11y::LabelTargets(labels, fields), (std::vector<int>{0, 1, 3, 4, -1}));
  // Two labels for one field: the nearer one names it.
  const std::vector<win::RECT> rivals = {{10, 70, 60, 82}, {10, 70, 78, 82}};
  EXPECT_EQ(a11y::LabelTargets(rivals, {{81, 67, 246, 85}}), (std::vector<int>{-1, 0}));
}

TEST(TextUnits, CharactersWordsAndTheLine) {
  const std::u32string text = U"Track time  1:23";
  struct Case {
    const char* name;
    std::int32_t offset;
    TextUnit unit;
    int shift;
    TextRange range;
  };
  const Case cases[] = {
      {"a character", 3, TextUnit::Character, 0, {3, 4}},
      {"the character before", 3, TextUnit::Character, -1, {2, 3}},
      {"the character after", 3, TextUnit::Character, 1, {4, 5}},
      {"the first word with its space", 2, TextUnit::Word, 0, {0, 6}},
      {"a word with two spaces after it", 7, TextUnit::Word, 0, {6, 12}},
      {"a space belongs to the word before", 11, TextUnit::Word, 0, {6, 12}},
      {"the word after", 7, TextUnit::Word, 1, {12, 16}},
      {"the word before", 7, TextUnit::Word, -1, {0, 6}},
      {"nothing before the first", 0, TextUnit::Word, -1, {0, 0}},
      {"nothing after the last", 13, TextUnit::Word, 1, {16, 16}},
      {"the line", 9, TextUnit::Line, 0, {0, 16}},
      {"past the end", 40, TextUnit::Character, 0, {16, 16}},
      {"before the start", -3, TextUnit::Character, 0, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(a11y::UnitAt(text, c.offset, c.unit, c.shift), c.range) << c.name;
  EXPECT_EQ(a11y::UnitOfBoundary(0), TextUnit::Character);
  EXPECT_EQ(a11y::UnitOfBoundary(2), TextUnit::Word);
  EXPECT_EQ(a11y::UnitOfBoundary(5), TextUnit::Line);
  EXPECT_EQ(a11y::UnitOfGranularity(1), TextUnit::Word);
  EXPECT_EQ(a11y::UnitOfGranularity(3), TextUnit::Line);
  EXPECT_EQ(a11y::Clamp(text, 4, -1), (TextRange{4, 16}));
  EXPECT_EQ(a11y::Clamp(text, 9, 2), (TextRange{9, 9}));
}

TEST(FaceSpeech, ButtonsNamedForWhatTheyDoNow) {
  struct Case {
    std::int16_t button;
    bool playing;
    std::int16_t trackMode;
    std::uint8_t timeMode;
    const char* name;
  };
  const Case cases[] = {
      {1, false, 0, 0, "Play"},
      {1, true, 0, 0, "Pause"},
      {2, true, 0, 0, "Stop"},
      {3, false, 0, 0, "Previous track"},
      {4, false, 0, 0, "Back 10 seconds"},
      {5, false, 0, 0, "Next track"},
      {6, false, 0, 0, "Forward 10 seconds"},
      {7, false, 0, 0, "Setup"},
      {8, false, 1, 0, "Track mode: random"},
      {8, false, 2, 0, "Track mode: programmed"},
      {9, false, 0, 0, "Eject"},
      {10, false, 0, 1, "Time mode: track remaining"},
      {10, false, 0, 3, "Time mode: disc remaining"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceButtonName(c.button, c.playing, c.trackMode, c.timeMode), c.name) << c.button << " " << c.name;
  }
}

TEST(FaceSpeech, TheReadoutAsSpoken) {
  struct Case {
    std::uint8_t timeMode;
    const char* readout;
    const char* spoken;
  };
  const Case cases[] = {
      {0, "001:23", "Track time elapsed 1:23"},    {1, "003:15", "Track time remaining 3:15"},
      {2, "000:00", "Disc time elapsed 0:00"},     {3, "123:04", "Disc time remaining 123:04"},
      {1, "0-1:59", "Track time remaining -1:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenTime(c.timeMode, c.readout), c.spoken) << c.readout;
  EXPECT_EQ(SpokenStatus(false, win::MCI_MODE_PLAY), "No disc");
  EXPECT_EQ(SpokenStatus(true, win::MCI_MODE_PAUSE), "Paused");
  EXPECT_EQ(SpokenStatus(true, win::MCI_MODE_STOP), "Stopped");
}

}  // namespace

namespace {

TEST(KeyEvents, TheKeysAsTheScreenReaderMatchesThem) {
  struct Case {
    win::user::KeyNote key;
    std::int32_t keysym;
    std::uint32_t keycode;
    std::uint32_t modifiers;
    const char* text;
    bool isText;
  };
  const Case cases[] = {
      {{true, win::VK_TAB, false, false, false}, 0xFF09, 23, 0, "Tab", false},
      {{true, win::VK_TAB, true, false, false}, 0xFF09, 23, 1, "Tab", false},
      {{true, 'S', false, false, false}, 's', 39, 0, "s", true},
      {{true, 'Q', false, true, false}, 'q', 24, 4, "q", true},
      {{true, 'A', true, false, true}, 'A', 38, 9, "A", true},
      {{true, '7', false, false, false}, '7', 16, 0, "7", true},
      {{true, win::VK_F1 + 1, false, false, false}, 0xFFBF, 68, 0, "F2", false},
      {{true, win::VK_SPACE, false, false, false}, 0x20, 65, 0, " ", true},
      {{true, win::VK_INSERT, false, false, false}, 0xFF63, 118, 0, "Insert", false},
      {{true, win::VK_DOWN, false, false, false}, 0xFF54, 116, 0, "Down", false},
  };
  for (const Case& c : cases) {
    const a11y::KeyEvent event = a11y::KeyEventOf(c.key, 1234);
    EXPECT_EQ(event.keysym, c.keysym) << c.text;
    EXPECT_EQ(event.keycode, c.keycode) << c.text;
    EXPECT_EQ(event.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(event.text, c.text) << c.text;
    EXPECT_EQ(event.isText, c.isText) << c.text;
    EXPECT_EQ(event.type, 0U) << c.text;
  }
  EXPECT_EQ(a11y::KeyEventOf({false, win::VK_TAB}, 9).type, 1U);
}

}  // namespace
