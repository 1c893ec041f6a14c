# A press shows the button pressed (its picture one pixel right and down); a
# move onto another button draws it released and runs nothing, also when the
# mouse comes back; a second press while one is held is ignored; a press and
# release inside button 5 (next track) runs it once; a release outside the
# window leaves the button held.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
shot released.png face
press face 130 105
state
shot pressed.png face
press face 130 133
state
move face 130 133
state
shot moved-off.png face
move face 130 105
release face 130 105
state
click face 130 105
state
# released outside the window: the face is not told, the button stays held
# until the mouse moves over the face away from it
press face 130 105
release face 500 400
state
move face 60 20
state
#> exit 0
#> stderr empty
#> state 1 player.buttonPressed = 1
#> state 1 player.pressedButton = 5
#> png pressed.png 107 93 48 24 same released.png 106 92
#> png pressed.png 107 93 48 24 differs released.png 107 93
# the second press changes nothing
#> state 2 player.pressedButton = 5
#> state 2 requests = []
# moved off: released, both buttons as the skin shows them
#> state 3 player.buttonPressed = 0
#> state 3 player.pressedButton = 0
#> png moved-off.png 0 0 337 152 same released.png 0 0
# back on the button and released there: nothing ran
#> state 4 player.buttonPressed = 0
#> state 4 requests = []
#> state 4 player.pendingTrack = 0
# a click inside button 5 runs it once: track 2 is chosen
#> state 5 player.pendingTrack = 2
#> state 5 requests.length > 0
#> state 6 player.buttonPressed = 1
#> state 6 player.pressedButton = 5
#> state 6 requests = []
#> state 7 player.buttonPressed = 0
#> state 7 player.pressedButton = 0
