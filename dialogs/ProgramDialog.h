#pragma once
// The Program dialog: the disc's tracks that are not in the programmed order
// on the left (in track-number order), the order itself on the right. A
// double-click moves a track from one list to the other; OK writes the right
// list back into the Setup dialog's editedOrder, which reaches the record only
// when the Setup dialog is closed with OK.
//
// Made on template "program" with the Setup dialog as parent and run modally.

#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"

class SetupDialog;

class ProgramDialog : public owl::TDialog {
 public:
  static constexpr int kUnusedId = 101;
  static constexpr int kProgrammedId = 102;
  // Moved entries keep at most this many characters.
  static constexpr int kMovedTextLength = 50;

  explicit ProgramDialog(SetupDialog* setup);

  void SetupWindow() override;
  void Ok(owl::TMessage& message) override;
  void WMCommand(owl::TMessage& message) override;

  // Child objects of the dialog, which deletes them.
  owl::TListBox* unusedList;
  owl::TListBox* programmedList;

 private:
  // A double-click on an unused track puts it below the selected programmed
  // entry (at the top without one) and selects it there.
  void ProgramSelectedTrack();
  // A double-click on a programmed track sends it back to the unused list;
  // the last programmed track stays, with a beep.
  void UnprogramSelectedTrack();

  SetupDialog& setup_;
};
