#pragma once
// The front cover of the disc in the drive, and covers shown in dialogs.
// Covers come from the cache at once, else from the cover archive on a worker
// thread, whose answer is handed to the player's loop.

#include <string>

#include "names/CoverLookup.h"
#include "platform/Types.h"

// Follows the release behind the names of the disc in the drive (after every
// tick of the player's timer): when a release comes whose cover has not been
// asked for, its cover is taken from the cache or fetched; once a fetched one
// has come, the desktop is told at once. A disc without a known release has
// no cover.
void FollowDiscCover();

// The worker of the player's cover fetches, made on first use.
[[nodiscard]] names::CoverLookup& PlayerCoverLookup();

// Shows the front cover of `releaseMbid` in the static control `control`,
// scaled to fit it with its proportions kept: from the cache at once, else
// once it has been fetched (if the control still exists and still waits for
// that release). An empty or unknown release, a release without a cover or
// covers switched off leave the control empty.
void ShowCoverInControl(win::HWND control, const std::string& releaseMbid);
