#pragma once
// What the engine needs of the open Setup dialog: when the disc goes while the
// dialog is open, the engine disables the dialog's disc controls and tells it
// that it no longer has a disc to store.

#include "platform/Types.h"

class SetupDialogLink {
 public:
  virtual ~SetupDialogLink() = default;
  // The dialog's window, whose controls the engine disables.
  [[nodiscard]] virtual win::HWND DialogWindow() const = 0;
  // From now on the dialog's OK stores nothing about the disc.
  virtual void ClearHasDisc() = 0;
};
