# A skin the decoder gives a size but no pixels for (wider than it decodes):
# one message box, a face of that size whose paint and button looks beep
# instead of drawing, and buttons whose commands still run on release.
dir prog
assets
#> fixture too-wide-picture wide.pcx
copy wide.pcx cd_img.dat
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00
start
control 1
click title 5 5
tick
state
press face 34 105
state
release face 34 105
tick
state
#> exit 0
#> stderr empty
#> state 1 messageBoxes.length = 1
#> state 1 messageBoxes.0.text = "Could not load image data"
#> state 1 windows.?role=face.width = 2100
#> state 1 windows.?role=face.height = 150
#> state 1 beeps.0 = 64
#> state 2 beeps = [64]
#> state 2 player.buttonPressed = 1
#> state 2 player.pressedButton = 1
#> state 3 beeps.0 = 64
#> state 3 player.buttonPressed = 0
#> state 3 status.deviceMode = 526
#> state 3 requests.?command=MCI_PLAY.flags = 0
