# Without cd_img.dat the player shows one message box and makes its face all
# the same, with the size the decoder left (none); the title picture still
# loads and the text colour is made as usual.
dir prog
assets
delete cd_img.dat
write vantr.ini "[General]" "Welcomed=1"
start
state
control 1
state
#> exit 0
#> stderr empty
#> state 1 messageBoxes.length = 1
#> state 1 messageBoxes.0.text = "Could not load image data"
#> state 1 windows.0.role = "messagebox"
#> state 2 messageBoxes = []
#> state 2 windows.0.role = "title"
#> state 2 windows.0.width = 308
#> state 2 windows.1.role = "face"
#> state 2 windows.1.width = 0
#> state 2 windows.1.height = 0
#> state 2 player.textColour = 9417563
#> state 2 player.timerAllocated = 1
