#include "resources/Templates.h"

namespace resources {

namespace {

// The chooser of Setup's "Look Up": every candidate on top, the selected
// one's track names below with room for its front cover to their right, the
// line that tells how the look-up goes, and Submit for a disc no one knows.
// It stands up and to the left of Setup, so that it fits on a screen of
// 640 x 480 where Setup is in its usual place.
constexpr win::DialogItemTemplate chooseItems[] = {
    {-1, "BorStatic", "&Candidates:", 4, 3, 80, 8, 0x50020000},
    {201, "LISTBOX", "", 4, 12, 240, 40, 0x50A10001},
    {-1, "BorStatic", "&Tracks:", 4, 55, 80, 8, 0x50000000},
    {202, "LISTBOX", "", 4, 64, 140, 96, 0x50A10001},
    {205, "STATIC", "", 148, 64, 96, 96, 0x50000000},
    {204, "STATIC", "Looking up...", 4, 163, 240, 8, 0x50000080},
    {-1, "BorShade", "", 0, 173, 248, 2, 0x50000002},
    {203, "BUTTON", "&Submit", 4, 179, 48, 14, 0x58010000},
    {1, "BorBtn", "OK", 178, 177, 32, 20, 0x50030001},
    {2, "BorBtn", "Cancel", 212, 177, 32, 20, 0x50000000},
};

}  // namespace

const win::DialogTemplate chooseTemplate{
    "choose", "bordlg", 0x80C80080, "Look Up", -28, -32, 248, 199, nullptr, 0, chooseItems,
};

}  // namespace resources
