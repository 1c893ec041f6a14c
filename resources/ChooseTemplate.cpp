#include "resources/Templates.h"

namespace resources {

namespace {

// The chooser of Setup's "Look Up": every candidate on top, the selected
// one's track names below with room for its front cover to their right, the
// line that tells how the look-up goes, and Submit for a disc no one knows.
constexpr win::DialogItemTemplate chooseItems[] = {
    {-1, "BorStatic", "&Candidates:", 4, 4, 80, 8, 0x50020000},
    {201, "LISTBOX", "", 4, 14, 262, 48, 0x50A10001},
    {-1, "BorStatic", "&Tracks:", 4, 66, 80, 8, 0x50000000},
    {202, "LISTBOX", "", 4, 76, 156, 100, 0x50A10001},
    {205, "STATIC", "", 166, 76, 100, 100, 0x50000000},
    {204, "STATIC", "Looking up...", 4, 180, 262, 8, 0x50000080},
    {-1, "BorShade", "", 0, 191, 270, 2, 0x50000002},
    {203, "BUTTON", "&Submit", 4, 198, 48, 14, 0x58010000},
    {1, "BorBtn", "OK", 200, 195, 32, 20, 0x50030001},
    {2, "BorBtn", "Cancel", 234, 195, 32, 20, 0x50000000},
};

}  // namespace

const win::DialogTemplate chooseTemplate{
    "choose", "bordlg", 0x80C80080, "Look Up", 24, 8, 270, 218, nullptr, 0, chooseItems,
};

}  // namespace resources
