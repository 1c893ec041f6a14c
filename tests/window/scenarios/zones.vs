# The zones of the top strip and the buttons at their edge pixels, on the
# 337-pixel face: x 20 and x 317 of the strip and y 16 belong to no zone; the
# drag strip runs from 21 to 316; 318 minimises. While the title window is up
# no press does anything, the close zone included.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00
start
click face 10 5
click face 100 5
state
click title 5 5
click face 20 5
click face 317 5
click face 10 16
click face 11 100
state
press face 21 5
state
release face 21 5
press face 316 15
state
release face 316 15
press face 12 100
state
release face 80 80
press face 56 117
state
release face 80 80
click face 318 5
state
#> exit 0
#> stderr empty
# the title window is up: nothing happens
#> state 1 running = true
#> state 1 player.dragging = 0
#> state 1 player.titleAlive = 1
# no zone, no button
#> state 2 running = true
#> state 2 windows.?role=face.minimised = false
#> state 2 player.dragging = 0
#> state 2 player.buttonPressed = 0
#> state 2 beeps = []
#> state 2 requests = []
# the ends of the drag strip
#> state 3 player.dragging = 1
#> state 4 player.dragging = 1
# the first and last pixels inside button 1
#> state 5 player.pressedButton = 1
#> state 6 player.pressedButton = 1
#> state 6 requests = []
# the minimise zone
#> state 7 windows.?role=face.minimised = true
#> state 7 running = true
