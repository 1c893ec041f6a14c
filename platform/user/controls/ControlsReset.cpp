/*
 * Clears the control states, then the dialog states, then the modal loops, through each one's own
 * function.
 */
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win::controls {

void ResetControls() noexcept {
  ClearStateTables();
  dialog::ForgetDialogStates();
  dialog::ForgetModalLoops();
}

}  // namespace win::controls
