#include <string>

#include "HeadlessDialog.h"
#include "platform/user/controls/DialogUnits.h"

namespace controls_test {
namespace {

using DialogLayout = HeadlessDialogTest;

win::dialog::BaseUnits Units() {
  const win::DWORD units = win::GetDialogBaseUnits();
  return win::dialog::BaseUnits{win::LOWORD(units), win::HIWORD(units)};
}

win::RECT ClientRectOnScreen(win::HWND window) {
  win::RECT client{};
  win::GetClientRect(window, &client);
  win::POINT origin{};
  win::ClientToScreen(window, &origin);
  return win::RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

TEST_F(DialogLayout, ControlsStandWhereTheirDialogUnitsSay) {
  const win::dialog::BaseUnits units = Units();
  ASSERT_GT(units.x, 3);
  ASSERT_GT(units.y, 7);
  for (const win::DialogTemplate* dialogTemplate : resources::AllDialogTemplates()) {
    win::HWND dialog = win::CreateDialogIndirectParam(nullptr, dialogTemplate, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr) << dialogTemplate->name;
    EXPECT_STREQ(win::DialogTemplateName(dialog), dialogTemplate->name);
    // The template gives the client area; the frame comes on top.
    const win::RECT size = win::dialog::DialogRectToPixels(dialogTemplate->x, dialogTemplate->y, dialogTemplate->cx,
                                                           dialogTemplate->cy, units);
    const win::RECT client = ClientRectOnScreen(dialog);
    EXPECT_EQ(client.right - client.left, size.right - size.left) << dialogTemplate->name;
    EXPECT_EQ(client.bottom - client.top, size.bottom - size.top) << dialogTemplate->name;
    win::RECT outer{};
    win::GetWindowRect(dialog, &outer);
    EXPECT_EQ(outer.left, size.left) << dialogTemplate->name << ": no owner, so placed on the screen";
    EXPECT_EQ(outer.top, size.top) << dialogTemplate->name;
    ASSERT_EQ(win::DialogControlCount(dialog), static_cast<int>(dialogTemplate->items.size()));
    for (std::size_t i = 0; i < dialogTemplate->items.size(); ++i) {
      const win::DialogItemTemplate& item = dialogTemplate->items[i];
      win::HWND control = win::DialogControl(dialog, static_cast<int>(i));
      const std::string where = std::string(dialogTemplate->name) + " item " + std::to_string(i);
      const win::RECT expected = win::dialog::DialogRectToPixels(item.x, item.y, item.cx, item.cy, units);
      win::RECT actual{};
      win::GetWindowRect(control, &actual);
      EXPECT_EQ(actual.left - client.left, expected.left) << where;
      EXPECT_EQ(actual.top - client.top, expected.top) << where;
      EXPECT_EQ(actual.right - actual.left, expected.right - expected.left) << where;
      const bool integral = std::string(item.className) == "LISTBOX" && (item.style & win::LBS_NOINTEGRALHEIGHT) == 0;
      if (integral) {
        // A list without LBS_NOINTEGRALHEIGHT shrinks to whole rows.
        const auto row = static_cast<int>(win::SendMessage(control, win::LB_GETITEMHEIGHT, 0, 0));
        win::RECT inner{};
        win::GetClientRect(control, &inner);
        EXPECT_EQ(inner.bottom % row, 0) << where;
        EXPECT_LE(actual.bottom - actual.top, expected.bottom - expected.top) << where;
        EXPECT_GT(actual.bottom - actual.top, expected.bottom - expected.top - row) << where;
      } else {
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top) << where;
      }
      EXPECT_EQ(static_cast<int>(win::GetWindowLong(control, win::GWL_ID)), item.id) << where;
    }
    win::DestroyWindow(dialog);
  }
}

// The chooser's track list and the cover box beside it are one row of the
// dialog: both end on the same line, whatever the rows of the list come to.
TEST_F(DialogLayout, TheChoosersTrackListEndsWhereTheCoverBesideItEnds) {
  win::HWND dialog = win::CreateDialogParam(nullptr, "choose", nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  win::RECT tracks{};
  win::RECT cover{};
  win::GetWindowRect(win::GetDlgItem(dialog, 202), &tracks);
  win::GetWindowRect(win::GetDlgItem(dialog, 205), &cover);
  EXPECT_EQ(tracks.top, cover.top);
  EXPECT_EQ(tracks.bottom, cover.bottom);
  win::DestroyWindow(dialog);
}

TEST_F(DialogLayout, AnOwnedDialogIsPlacedFromItsOwnersClientArea) {
  win::HWND owner = win::CreateWindow(win::DIALOG_CLASS, "owner", win::WS_POPUP | win::WS_VISIBLE, 100, 50, 300, 200,
                                      nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  win::HWND dialog = win::CreateDialogParam(nullptr, "program", owner, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  const win::dialog::BaseUnits units = Units();
  win::RECT outer{};
  win::GetWindowRect(dialog, &outer);
  EXPECT_EQ(outer.left, 100 + win::dialog::MulDivRounded(18, units.x, 4));
  EXPECT_EQ(outer.top, 50 + win::dialog::MulDivRounded(18, units.y, 8));
}

TEST_F(DialogLayout, AMissingTemplateOrClassMakesNoDialog) {
  EXPECT_EQ(win::CreateDialogParam(nullptr, "nothing", nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(win::DialogBoxParam(nullptr, "nothing", nullptr, nullptr, 0), -1);
  const win::DialogItemTemplate items[] = {{5, "NoSuchClass", "", 0, 0, 10, 10, win::WS_CHILD | win::WS_VISIBLE}};
  win::DialogTemplate broken;
  broken.name = "broken";
  broken.style = win::WS_POPUP;
  broken.cx = 50;
  broken.cy = 50;
  broken.items = items;
  EXPECT_EQ(win::CreateDialogIndirectParam(nullptr, &broken, nullptr, nullptr, 0), nullptr);
  EXPECT_TRUE(backend->Windows().empty()) << "the half-made dialog is gone";
}

}  // namespace
}  // namespace controls_test
