# A held key shows its button pressed, as the mouse does, and runs nothing
# until it comes up: Down is the next-track button (5). A second key while
# one is held does nothing; the button's command runs once, on the release.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
state
shot released.png face
keydown Down
state
shot pressed.png face
keydown Space
keyup Space
state
keyup Down
state
shot after.png face
#> exit 0
#> stderr empty
#> png pressed.png 107 93 48 24 same released.png 106 92
#> png pressed.png 107 93 48 24 differs released.png 107 93
#> state 2 requests = []
#> state 2 player.pendingTrack = 0
#> state 3 requests = []
#> state 4 player.pendingTrack = 2
#> png after.png 0 0 337 152 same released.png 0 0
