#include "dialogs/ProgramDialog.h"

#include <string>
#include <vector>

#include "dialogs/ProgramOrder.h"
#include "dialogs/SetupDialog.h"
#include "dialogs/TrackEntry.h"
#include "engine/DiscState.h"
#include "library/DiscLibrary.h"

namespace {

// The entry of `track` with its stored name; tracks the record has no name
// for (an order may name tracks above 90) show only the number.
std::string StoredEntry(int track) {
  const bool named = track >= 1 && track <= maxTracks;
  return TrackEntryText(track, named ? currentRecord.trackNames[static_cast<std::size_t>(track - 1)].data() : "");
}

// The selected entry of `list`, at most `length` characters; nothing without
// a selection.
std::string SelectedText(const owl::TListBox& list, int length) {
  std::string text = list.GetString(list.GetSelIndex());
  if (text.size() > static_cast<std::size_t>(length)) text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

ProgramDialog::ProgramDialog(SetupDialog* setup)
    : owl::TDialog(setup, "program"),
      unusedList(new owl::TListBox(this, kUnusedId)),
      programmedList(new owl::TListBox(this, kProgrammedId)),
      setup_(*setup) {}

void ProgramDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  const ProgramLists lists = ListsForOrder(setup_.editedOrder, TabledTrackCount());
  for (const int track : lists.programmed) programmedList->AddString(StoredEntry(track).c_str());
  // The unused list sorts its entries, and two-digit numbers sort by value.
  for (const int track : lists.unused) unusedList->AddString(StoredEntry(track).c_str());
}

void ProgramDialog::WMCommand(owl::TMessage& message) {
  if (message.Code() == win::LBN_DBLCLK && message.Id() == kUnusedId) {
    ProgramSelectedTrack();
  } else if (message.Code() == win::LBN_DBLCLK && message.Id() == kProgrammedId) {
    UnprogramSelectedTrack();
  } else {
    owl::TDialog::WMCommand(message);
  }
}

void ProgramDialog::ProgramSelectedTrack() {
  const int selected = unusedList->GetSelIndex();
  if (selected < 0) return;
  const std::string text = SelectedText(*unusedList, kMovedTextLength);
  const int below = programmedList->GetSelIndex();
  programmedList->InsertString(text.c_str(), below < 0 ? 0 : below + 1);
  // No two entries share a track number, so the first entry that begins
  // with the moved text is the one just put in.
  programmedList->SetSelString(text.c_str(), -1);
  unusedList->DeleteString(selected);
}

void ProgramDialog::UnprogramSelectedTrack() {
  const int selected = programmedList->GetSelIndex();
  if (selected < 0) return;
  if (programmedList->GetCount() == 1) {
    win::MessageBeep(win::MB_DEFAULT_BEEP);
    return;
  }
  unusedList->AddString(SelectedText(*programmedList, kMovedTextLength).c_str());
  programmedList->DeleteString(selected);
  programmedList->SetSelIndex(selected == 0 ? 0 : selected - 1);
}

void ProgramDialog::Ok(owl::TMessage&) {
  const int count = programmedList->GetCount();
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(programmedList->GetString(i));
  setup_.editedOrder = OrderOfEntries(entries);
  CloseWindow(win::IDOK);
}
