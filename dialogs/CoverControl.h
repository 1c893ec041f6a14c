#pragma once
// Covers shown in dialogs, and the worker that fetches every cover of the
// player: from the cache at once, else from the cover archive on the worker's
// thread, whose answer is handed to the player's loop.

#include <string>

#include "names/CoverLookup.h"
#include "platform/Types.h"

// The worker of the player's cover fetches, made on first use.
[[nodiscard]] names::CoverLookup& PlayerCoverLookup();

// Shows the front cover of `releaseMbid` in the static control `control`,
// scaled to fit it with its proportions kept: from the cache at once, else
// once it has been fetched (if the control still exists and still waits for
// that release). An empty or unknown release, a release without a cover or
// covers switched off leave the control empty.
void ShowCoverInControl(win::HWND control, const std::string& releaseMbid);
