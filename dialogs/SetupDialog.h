#pragma once
// The Setup dialog: the two options (play a new disc at once, keep the player
// on top) and the title and track names of the disc in the drive, from which
// the Program dialog edits the disc's programmed order. OK stores the options,
// applies the stacking at once and, while the dialog has a disc, puts the
// texts and the order into currentRecord and saves the library. Cancel stores
// nothing.
//
// Made on template "setup" with the player window as parent and run modally
// (ExecDialog); the player's poll reaches it through SetupDialogLink while it
// is open.

#include <cstdint>
#include <optional>

#include "dialogs/ProgramOrder.h"
#include "engine/SetupDialogLink.h"
#include "names/Candidate.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"

class ChooseDialog;
class ProgramDialog;

class SetupDialog : public owl::TDialog, public SetupDialogLink {
 public:
  // Control ids of template "setup".
  static constexpr int kAutoPlayId = 101;
  static constexpr int kOnTopId = 102;
  static constexpr int kPlayOrderId = 103;
  static constexpr int kLookUpId = 104;
  static constexpr int kTitleId = 110;
  static constexpr int kNameId = 111;
  static constexpr int kTrackListId = 112;
  // Text capacities with the terminator: the edits take one character less.
  static constexpr int kTitleTextLength = 255;
  static constexpr int kNameTextLength = 50;

  // `parent` is the player window, whose stacking OK sets.
  explicit SetupDialog(owl::TWindow* parent);

  void SetupWindow() override;
  void Ok(owl::TMessage& message) override;
  void WMCommand(owl::TMessage& message) override;

  // Puts the names of a candidate from the chooser into the title edit, the
  // track list and the name edit, as if typed; OK then keeps its release as
  // the one chosen for the disc.
  void PutCandidate(const names::Candidate& candidate);

  // ---- SetupDialogLink -----------------------------------------------------------
  [[nodiscard]] win::HWND DialogWindow() const override { return Handle(); }
  void ClearHasDisc() override { hasDisc = false; }

  // The control objects are child objects of the dialog, which deletes them.
  owl::TCheckBox* autoPlayBox;
  owl::TCheckBox* onTopBox;
  owl::TListBox* trackList;
  owl::TEdit* titleEdit;
  owl::TEdit* nameEdit;
  // The entry (from 0) whose name the name edit holds; -1 for none.
  std::int16_t editIndex = -1;
  // A disc was present at set-up and has not gone since: OK stores its texts.
  bool hasDisc = false;
  // The Program dialog while it runs; nullptr otherwise.
  ProgramDialog* programDialog = nullptr;
  // The chooser of Look Up while it runs; nullptr otherwise.
  ChooseDialog* chooseDialog = nullptr;
  // The order being edited, entries 1..90 at 0..89; copied from and back to
  // currentRecord's playOrder.
  OrderBytes editedOrder{};
  // The candidate last put in from the chooser; none until then.
  std::optional<names::Candidate> pickedCandidate;

 private:
  void FillFromDisc();
  void DisableDiscControls();
  // LBN_SELCHANGE of the track list: the name edit goes back into the entry
  // it was taken from, and the newly selected entry's name comes into it.
  void TrackSelectionChanged();
  // Enter in the name edit: the next track (the first after the last).
  void MoveToNextTrack();
  void StoreOptions();
  void StoreDisc();
  void RunProgramDialog();
  void RunChooser();
};
