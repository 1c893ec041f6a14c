# A drag in the top strip follows the mouse, also outside the window (the
# mouse is captured) and off the screen; the position is saved at shutdown.
# Each point is a client point of the face where it stands at that moment.
# A window partly off the screen starts there again; one whose drag strip lies
# off every screen starts at (30, 30).
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
start
click title 5 5
press face 100 5
move face 150 -20
state
move face -200 5
state
release face -200 5
move face -100 5
state
click face 10 5
state
start
state
click title 5 5
click face 10 5
write vantr.ini "[General]" "Welcomed=1" "OpenX=5000" "OpenY=30"
start
state
#> exit 0
#> stderr empty
#> state 1 player.dragging = 1
#> state 1 windows.?role=face.x = 80
#> state 1 windows.?role=face.y = 5
#> state 2 windows.?role=face.x = -220
#> state 2 windows.?role=face.y = 5
# released: the window stays where it was
#> state 3 player.dragging = 0
#> state 3 windows.?role=face.x = -220
#> state 4 running = false
# the second start finds the saved position
#> state 5 windows.?role=face.x = -220
#> state 5 windows.?role=face.y = 5
#> state 6 windows.?role=face.x = 30
#> state 6 windows.?role=face.y = 30
