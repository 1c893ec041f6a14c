// The host's side of the `state` command: reading the running program.

#include <strings.h>
#include <algorithm>
#include <cstring>

#include "apps/vantr-script/ScriptHost.h"
#include "engine/DiscNaming.h"
#include "engine/DiscState.h"
#include "engine/TimeText.h"
#include "library/DiscRecord.h"
#include "platform/backend/headless/Headless.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/mci/RequestLog.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/controls/Dialog.h"
#include "window/PlayerWindow.h"
#include "window/SkinGlobals.h"
#include "window/TitleWindow.h"

namespace script {

namespace {

// The bound matters for a fixed buffer that is filled to its last byte and has no terminator;
// strnlen then stops at `capacity`.
std::string TextOf(const char* text, std::size_t capacity) { return std::string(text, strnlen(text, capacity)); }

// Asks for the length first, adds one byte for the terminator, then cuts the string to what was
// really copied. A negative result from either call counts as zero.
std::string WindowText(win::HWND window) {
  const int length = win::GetWindowTextLength(window);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  const int copied = win::GetWindowText(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

// The tests run from the particular to the general: a message box is asked for before a dialog, so
// a window that passes both is reported as messagebox. With no player, face and title cannot come
// up.
std::string RoleOf(win::HWND window, const PlayerWindow* player) {
  if (player != nullptr && window == player->Handle()) return "face";
  if (player != nullptr && player->titleWindow != nullptr && window == player->titleWindow->Handle()) return "title";
  if (win::bwcc::IsMessageBoxWindow(window)) return "messagebox";
  if (win::IsDialog(window) != win::FALSE) return "dialog";
  return "window";
}

// Window class names do not depend on case, hence strcasecmp. A null name equals nothing, not even
// another null.
bool SameName(const char* a, const char* b) { return a != nullptr && b != nullptr && strcasecmp(a, b) == 0; }

// Copies the global discStatus, so the snapshot does not change when the program runs on.
StatusState StatusNow() {
  StatusState s;
  s.curTrack = discStatus.curTrack;
  s.curMin = discStatus.curMin;
  s.curSec = discStatus.curSec;
  s.deviceMode = discStatus.deviceMode;
  s.isPlaying = discStatus.isPlaying;
  s.mediaPresent = discStatus.mediaPresent;
  s.displayTitle = TextOf(discStatus.displayTitle, sizeof discStatus.displayTitle);
  s.discTitleShown = discStatus.discTitleShown;
  return s;
}

// Gathers from two places: members of the player window, and globals such as timeMode, autoPlay
// and onTop that exist apart from it.
PlayerState PlayerNow(const PlayerWindow& player) {
  PlayerState p;
  p.trackMode = player.trackMode;
  p.timeMode = timeMode;
  p.programIndex = player.programIndex;
  p.pendingTrack = player.pendingTrack;
  p.autoPlay = autoPlay;
  p.onTop = onTop;
  p.gamma = skin::gamma;
  p.textColour = skin::textColour;
  p.timerAllocated = player.timerAllocated;
  p.titleAlive = titleAlive;
  p.setupOpen = setupOpen;
  p.dragging = player.dragging;
  p.buttonPressed = player.buttonPressed;
  p.pressedButton = player.pressedButton;
  p.timeText = TimeText();
  return p;
}

DiscTableState DiscNow() {
  DiscTableState d;
  d.trackCount = trackCount;
  d.discLength = discLength;
  // Both length and start tables are cut to this one count, so they have the same number of
  // entries. The play order is copied whole.
  const auto tabled = static_cast<std::size_t>(TabledTrackCount());
  d.trackLengths.assign(trackLengths.begin(), trackLengths.begin() + static_cast<std::ptrdiff_t>(tabled));
  d.trackStarts.assign(trackStarts.begin(), trackStarts.begin() + static_cast<std::ptrdiff_t>(tabled));
  d.playOrder.assign(playOrder.begin(), playOrder.end());
  // Without ids or a source the optional fields stay unset, and StateJson writes them as null.
  if (discNaming.ids) {
    d.musicbrainz = discNaming.ids->musicbrainz;
    d.cddb = discNaming.ids->cddb;
  }
  if (discNaming.source) d.namesSource = names::SourceName(*discNaming.source);
  return d;
}

RecordState RecordNow() {
  RecordState r;
  r.title = TextOf(currentRecord.title.data(), currentRecord.title.size());
  r.trackCount = currentRecord.trackCount;
  r.discLength = currentRecord.discLength;
  // The count comes from the record and may lie outside the tables, so it is clamped before it is
  // used as a bound. `r.trackCount` still shows the raw number: a count of -1 is reported as such,
  // with no lengths or names.
  const auto count = static_cast<std::size_t>(std::clamp(currentRecord.trackCount, 0, maxTracks));
  r.trackLengths.assign(currentRecord.trackLengths.begin(),
                        currentRecord.trackLengths.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    r.trackNames.push_back(TextOf(currentRecord.trackNames[i].data(), currentRecord.trackNames[i].size()));
  }
  r.playOrder.assign(currentRecord.playOrder.begin(), currentRecord.playOrder.end());
  return r;
}

std::string ClassOf(win::HWND window) {
  char name[256] = {};
  const int length = win::GetClassName(window, name, static_cast<int>(sizeof name));
  return std::string(name, static_cast<std::size_t>(std::max(length, 0)));
}

// Reads one control through window calls and messages. `checked`, `items` and `selected` are set
// only for the kinds of control that have them, so unset means not applicable.
ControlState ControlNow(win::HWND control) {
  ControlState c;
  // The id is taken as a signed 16-bit number, so one stored as 65535 is reported as -1.
  c.id = static_cast<std::int16_t>(win::GetWindowLong(control, win::GWL_ID));
  c.className = ClassOf(control);
  c.text = WindowText(control);
  c.enabled = win::IsWindowEnabled(control) != win::FALSE;
  const win::DWORD style = win::GetWindowLong(control, win::GWL_STYLE);
  // The low four bits of a button's style hold its type. They have to be masked out before the
  // comparison, because the other bits carry unrelated styles.
  const win::DWORD kind = style & 0x0F;
  const bool checkBox =
      SameName(c.className.c_str(), "BorCheck") ||
      (SameName(c.className.c_str(), "BUTTON") && (kind == win::BS_CHECKBOX || kind == win::BS_AUTOCHECKBOX));
  // The check state is asked for only here, so that a push button shows no state instead of a
  // false one.
  if (checkBox) {
    c.checked = win::SendMessage(control, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED;
  }
  if (SameName(c.className.c_str(), "LISTBOX")) {
    std::vector<std::string> items;
    const win::LRESULT count = win::SendMessage(control, win::LB_GETCOUNT, 0, 0);
    // An error count is negative and runs the loop zero times. An empty list box therefore still
    // gets `items`, as an empty list.
    for (win::LRESULT i = 0; i < count; ++i) {
      const win::LRESULT length = win::SendMessage(control, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(i), 0);
      // One byte more than the length for the terminator that LB_GETTEXT writes; an error length
      // counts as zero.
      std::string text(static_cast<std::size_t>(std::max<win::LRESULT>(length, 0)) + 1, '\0');
      (void)win::SendMessage(control, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                             reinterpret_cast<win::LPARAM>(text.data()));
      text.resize(strnlen(text.c_str(), text.size()));
      items.push_back(std::move(text));
    }
    c.items = std::move(items);
    const win::LRESULT selected = win::SendMessage(control, win::LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers with a negative number when no entry is selected, and `selected` then
    // stays unset.
    if (selected >= 0) {
      c.selected = selected;
    }
  }
  return c;
}

DialogState DialogNow(win::HWND dialog) {
  DialogState d;
  const char* name = win::DialogTemplateName(dialog);
  d.templateName = name != nullptr ? name : "";
  win::HWND focus = win::GetFocus();
  // The focus is reported only if it lies on a direct child of this dialog. Focus on the dialog
  // itself or in another window leaves it unset.
  if (focus != nullptr && focus != dialog && win::GetParent(focus) == dialog) {
    d.focus = static_cast<std::int16_t>(win::GetWindowLong(focus, win::GWL_ID));
  }
  const int count = win::DialogControlCount(dialog);
  for (int i = 0; i < count; ++i) {
    d.controls.push_back(ControlNow(win::DialogControl(dialog, i)));
  }
  return d;
}

}  // namespace

// Builds the snapshot that StateJson prints. It can be called before the start and after the end
// of the program as well; the parts that need a running player are then left unset.
StateSnapshot ScriptHost::GatherState() {
  StateSnapshot state;
  state.running = running_;
  // Not running has two meanings, and only a program that was started and has ended has an exit
  // code.
  if (!running_ && started_) {
    state.exitCode = exitCode_;
  }
  if (backend_) {
    // Time counts from the first start in seconds, so 1500 ms after it gives 1.5. Before the start
    // there is no origin to subtract, and the time is 0.
    state.timeSeconds = started_ ? static_cast<double>(backend_->NowMs() - firstStartMs_) / 1000.0 : 0.0;
    for (const win::headless::MessageBoxRecord& box : backend_->TakeMessageBoxes()) {
      state.messageBoxes.push_back({box.text, box.caption, box.style});
    }
    state.beeps = backend_->TakeBeeps();
  }
  state.requests = requests_.Take();

  // Asking for the instance only while the program runs keeps the status, player, disc and record
  // parts unset at other times.
  const PlayerWindow* player = running_ ? PlayerWindow::Instance() : nullptr;
  win::HWND topDialog = nullptr;
  for (const win::user::WindowInfo& info : win::user::TopLevelWindows()) {
    WindowState w;
    w.role = RoleOf(info.window, player);
    w.caption = info.caption;
    w.x = info.rect.left;
    w.y = info.rect.top;
    // The rectangle is given by its edges: left 10 and right 110 make a width of 100.
    w.width = info.rect.right - info.rect.left;
    w.height = info.rect.bottom - info.rect.top;
    w.visible = info.visible;
    w.topmost = info.topmost;
    w.minimised = info.minimised;
    state.windows.push_back(std::move(w));
    // Only the first dialog in the order of TopLevelWindows is described in full; later ones
    // appear just in `windows`.
    if (topDialog == nullptr && win::IsDialog(info.window) != win::FALSE) {
      topDialog = info.window;
    }
  }
  if (player != nullptr) {
    state.status = StatusNow();
    state.player = PlayerNow(*player);
    state.disc = DiscNow();
    state.record = RecordNow();
  }
  if (topDialog != nullptr) {
    state.dialog = DialogNow(topDialog);
  }
  return state;
}

}  // namespace script
