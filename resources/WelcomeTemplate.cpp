#include "resources/Templates.h"

namespace resources {

namespace {

// The welcome notice, shown once on the first start. The last button is never
// shown: it is the default button, so Enter closes the notice wherever the focus is.
constexpr win::DialogItemTemplate welcomeItems[] = {
    {101, "BorShade", "", 2, 3, 139, 132, 0x50008001},
    {1, "BorBtn", "OK", 109, 137, 32, 20, 0x50000000},
    {-1, "BorStatic", "Greetings. Please take a moment to read this information, it will only be displayed once.", 5, 6,
     133, 25, 0x50020000},
    {-1, "BorStatic", "Click the buttons on the face to play, pause, stop, skip tracks and seek.", 5, 31, 133, 18,
     0x50020000},
    {-1, "BorStatic", "Name the disc and its tracks in Setup; the names are kept in the library.", 5, 48, 133, 19,
     0x50020000},
    {-1, "BorStatic", "The mode button plays the tracks in order, at random or as programmed.", 5, 65, 133, 19,
     0x50020000},
    {-1, "BorStatic", "Drag the top edge to move the player; its corners close and minimise it.", 5, 83, 133, 17,
     0x50020000},
    {-1, "BorStatic", "The time button shows track or disc time, elapsed or remaining.", 5, 99, 133, 17, 0x50020000},
    {-1, "BorStatic", "Thankyou for taking the time to read this.", 5, 121, 133, 10, 0x50020000},
    {-1, "BorBtn", "", 71, 137, 32, 20, 0x40010001},
};

}  // namespace

const win::DialogTemplate welcomeTemplate{
    "welcome", "bordlg", 0x80C80080, "Welcome to Vantor CD", 18, 18, 142, 158, nullptr, 0, welcomeItems,
};

}  // namespace resources
