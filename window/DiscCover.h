#pragma once
// The front cover of the disc in the drive: from the cache at once, else from
// the cover archive on the cover worker (dialogs/CoverControl.h), whose answer
// is handed to the player's loop.

// Follows the release behind the names of the disc in the drive (after every
// tick of the player's timer): when a release comes whose cover has not been
// asked for, its cover is taken from the cache or fetched; once a fetched one
// has come, the desktop is told at once. A disc without a known release has
// no cover.
void FollowDiscCover();
