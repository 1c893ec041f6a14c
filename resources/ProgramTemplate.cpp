#include "resources/Templates.h"

namespace resources {

namespace {

// The Program dialog: the unused tracks on the left, the programmed order on
// the right.
constexpr win::DialogItemTemplate programItems[] = {
    {-1, "BorShade", "", 3, 3, 161, 119, 0x50008001},
    {-1, "STATIC", "Unused Tracks", 4, 4, 76, 8, 0x50000081},
    {-1, "STATIC", "Programmed Tracks", 85, 4, 76, 8, 0x50000081},
    {-1, "BorShade", "", 3, 14, 160, 2, 0x50000004},
    {101, "LISTBOX", "", 5, 16, 76, 106, 0x50230003},
    {-1, "BorShade", "", 83, 3, 2, 119, 0x50000005},
    {102, "LISTBOX", "", 85, 16, 76, 106, 0x50210001},
    {-1, "BorShade", "", -1, 125, 169, 2, 0x50000002},
    {1, "BorBtn", "OK", 96, 129, 32, 20, 0x50030000},
    {2, "BorBtn", "Cancel", 131, 129, 32, 20, 0x50000000},
};

}  // namespace

const win::DialogTemplate programTemplate{
    "program", "bordlg", 0x80C80080, "Program Track Order", 18, 18, 166, 152, nullptr, 0, programItems,
};

}  // namespace resources
