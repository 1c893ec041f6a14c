#pragma once
// One reset for the whole platform: what a program made while it ran (windows,
// timers, queued messages, capture and focus, dialogs and controls, modal
// loops, GDI objects and device contexts, added font files, open MCI devices,
// the framework's records) goes at once, without a message to anyone, as the
// end of the program's process would take it. A host that runs the program
// again in the same process, and a test that starts afresh, call it once.
//
// What the host installed to run the program stays, for its owner to undo:
// the backend and the clock it brought, the message-box function, the
// drivers, the dialog-template finder, window classes and icon resources.

namespace win {

void ResetPlatform() noexcept;

}  // namespace win
