#include "dialogs/SetupDialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/ChooseDialog.h"
#include "dialogs/ProgramDialog.h"
#include "dialogs/TrackEntry.h"
#include "engine/ChosenRelease.h"
#include "engine/DiscState.h"
#include "library/DiscLibrary.h"
#include "names/RecordNames.h"
#include "platform/owl/Application.h"

namespace {

// The buffers the dialog reads its texts into: the name edit, an entry of the
// list (with the terminator).
constexpr std::size_t kNameReadLength = 100;
constexpr std::size_t kEntryReadLength = 101;

// `text` cut to what a buffer of `size` characters holds with its terminator.
std::string Within(std::string text, std::size_t size) {
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

template <std::size_t N>
void CopyText(std::array<char, N>& target, std::string_view text) noexcept {
  // An empty name may come as a view without an address, which memcpy must
  // not be given; copy_n copies nothing from it.
  const std::size_t count = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), count, target.begin());
  target[count] = '\0';
}

}  // namespace

SetupDialog::SetupDialog(owl::TWindow* parent)
    : owl::TDialog(parent, "setup"),
      autoPlayBox(new owl::TCheckBox(this, kAutoPlayId)),
      onTopBox(new owl::TCheckBox(this, kOnTopId)),
      trackList(new owl::TListBox(this, kTrackListId)),
      titleEdit(new owl::TEdit(this, kTitleId, kTitleTextLength)),
      nameEdit(new owl::TEdit(this, kNameId, kNameTextLength)) {}

void SetupDialog::SetupWindow() {
  // Binding the edits applies their typing limits of 254 and 49 characters.
  owl::TDialog::SetupWindow();
  autoPlayBox->SetCheck(autoPlay != 0 ? 1 : 0);
  onTopBox->SetCheck(onTop != 0 ? 1 : 0);
  hasDisc = discStatus.mediaPresent != 0;
  if (hasDisc) {
    FillFromDisc();
  } else {
    DisableDiscControls();
  }
}

void SetupDialog::FillFromDisc() {
  std::copy(currentRecord.playOrder.begin(), currentRecord.playOrder.end(), editedOrder.begin());
  titleEdit->SetText(currentRecord.title.data());
  const int count = TabledTrackCount();
  for (int track = 1; track <= count; ++track) {
    const char* name = currentRecord.trackNames[static_cast<std::size_t>(track - 1)].data();
    trackList->AddString(TrackEntryText(track, name).c_str());
    if (track == 1) nameEdit->SetText(name);
  }
  // A disc without tracks has no entry for the name edit to stand for.
  editIndex = count > 0 ? 0 : -1;
  trackList->SetSelIndex(0);
}

void SetupDialog::DisableDiscControls() {
  for (const int id : {kTitleId, kNameId, kTrackListId, kPlayOrderId, kLookUpId}) {
    win::EnableWindow(win::GetDlgItem(Handle(), id), win::FALSE);
  }
}

void SetupDialog::WMCommand(owl::TMessage& message) {
  if (message.Id() == kTrackListId && message.Code() == win::LBN_SELCHANGE) {
    TrackSelectionChanged();
  } else if (message.Id() == kPlayOrderId && message.Code() == win::BN_CLICKED) {
    RunProgramDialog();
  } else if (message.Id() == kLookUpId && message.Code() == win::BN_CLICKED) {
    RunChooser();
  } else {
    owl::TDialog::WMCommand(message);
  }
}

void SetupDialog::TrackSelectionChanged() {
  const int selected = trackList->GetSelIndex();
  // The entry is rewritten even when the name did not change. An index that
  // the list no longer holds is not rewritten, so no entry is made up.
  if (editIndex != -1 && editIndex < trackList->GetCount()) {
    const std::string name = Within(nameEdit->GetText(), kNameReadLength);
    trackList->DeleteString(editIndex);
    trackList->InsertString(TrackEntryText(editIndex + 1, name).c_str(), editIndex);
  }
  // Taking the entry out and putting it back loses the selection.
  trackList->SetSelIndex(selected);
  if (selected != -1) {
    const std::string entry = Within(trackList->GetString(selected), kEntryReadLength);
    nameEdit->SetText(std::string(EntryName(entry)).c_str());
    editIndex = static_cast<std::int16_t>(selected);
  }
}

void SetupDialog::MoveToNextTrack() {
  trackList->SetSelIndex(NextEntryIndex(trackList->GetSelIndex(), trackList->GetCount()));
  win::SendMessage(Handle(), win::WM_COMMAND,
                   static_cast<win::WPARAM>(win::MAKELONG(static_cast<win::WORD>(kTrackListId), win::LBN_SELCHANGE)),
                   reinterpret_cast<win::LPARAM>(trackList->Handle()));
}

void SetupDialog::Ok(owl::TMessage&) {
  if (nameEdit->Handle() != nullptr && win::GetFocus() == nameEdit->Handle()) {
    MoveToNextTrack();
    return;
  }
  StoreOptions();
  if (hasDisc) StoreDisc();
  CloseWindow(win::IDOK);
}

void SetupDialog::StoreOptions() {
  autoPlay = autoPlayBox->GetCheck() != 0 ? 1 : 0;
  onTop = onTopBox->GetCheck() != 0 ? 1 : 0;
  if (Parent() != nullptr && Parent()->Handle() != nullptr) {
    win::SetWindowPos(Parent()->Handle(), onTop != 0 ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE);
  }
}

void SetupDialog::StoreDisc() {
  CopyText(currentRecord.title, Within(titleEdit->GetText(), kTitleTextLength));
  const int count = TabledTrackCount();
  for (int track = 1; track <= count; ++track) {
    const std::string entry = trackList->GetString(track - 1);
    CopyText(currentRecord.trackNames[static_cast<std::size_t>(track - 1)], EntryName(entry));
  }
  std::copy(editedOrder.begin(), editedOrder.end(), currentRecord.playOrder.begin());
  SaveDisc();
  KeepReleaseOfSavedNames(pickedCandidate);
}

void SetupDialog::RunProgramDialog() {
  owl::TApplication* application = owl::GetApplication();
  if (application == nullptr) return;
  programDialog = new ProgramDialog(this);
  (void)application->ExecDialog(programDialog);
  programDialog = nullptr;
}

void SetupDialog::RunChooser() {
  owl::TApplication* application = owl::GetApplication();
  if (application == nullptr || !hasDisc) return;
  chooseDialog = new ChooseDialog(this);
  (void)application->ExecDialog(chooseDialog);
  chooseDialog = nullptr;
}

void SetupDialog::PutCandidate(const names::Candidate& candidate) {
  // The names as an answer is put into the record: Windows-1252, cut.
  auto record = std::make_unique<DiscRecord>(currentRecord);
  names::PutNames(candidate.names, *record);
  titleEdit->SetText(record->title.data());
  const int count = std::min(TabledTrackCount(), trackList->GetCount());
  const int selected = trackList->GetSelIndex();
  for (int track = 1; track <= count; ++track) {
    trackList->DeleteString(track - 1);
    trackList->InsertString(
        TrackEntryText(track, record->trackNames[static_cast<std::size_t>(track - 1)].data()).c_str(), track - 1);
  }
  trackList->SetSelIndex(selected);
  if (editIndex >= 0 && editIndex < count) {
    nameEdit->SetText(record->trackNames[static_cast<std::size_t>(editIndex)].data());
  }
  pickedCandidate = candidate;
}
