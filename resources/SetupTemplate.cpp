#include "resources/Templates.h"

namespace resources {

namespace {

// The Setup dialog: the two options and the names of the disc in the drive.
constexpr win::DialogItemTemplate setupItems[] = {
    {-1, "BorShade", "&Settings", 3, 3, 164, 26, 0x50008001},
    {101, "BorCheck", "Autoplay CD's", 11, 16, 72, 10, 0x50030003},
    {102, "BorCheck", "Always On Top", 85, 16, 72, 10, 0x50000003},
    {-1, "BorShade", "&Current CD", 3, 31, 164, 91, 0x50008001},
    {-1, "BorStatic", "Title/&Artist:", 7, 46, 42, 8, 0x50020002},
    {110, "EDIT", "", 54, 44, 110, 12, 0x50810080},
    {-1, "BorStatic", "&Track List:", 7, 60, 42, 8, 0x50000002},
    {111, "EDIT", "", 54, 59, 110, 12, 0x50810080},
    {112, "LISTBOX", "", 54, 75, 110, 42, 0x50A10101},
    {103, "BUTTON", "&Play Order", 8, 103, 40, 14, 0x50010000},
    {104, "BUTTON", "Look Up", 8, 87, 40, 14, 0x50010000},
    {-1, "BorShade", "", 0, 124, 169, 2, 0x50000002},
    {1, "BorBtn", "OK", 101, 127, 32, 20, 0x50030001},
    {2, "BorBtn", "Cancel", 135, 127, 32, 20, 0x50000000},
};

}  // namespace

const win::DialogTemplate setupTemplate{
    "setup", "bordlg", 0x80C80080, "Setup", 18, 18, 169, 149, nullptr, 0, setupItems,
};

}  // namespace resources
