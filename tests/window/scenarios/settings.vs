# The settings written at shutdown: after the system closes the player (as a
# task list's end-task does) and after the close zone. Keys the player does
# not write survive; "OnTop" makes both windows topmost.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1" "Gamma=0.8" "OnTop=1" "AutoPlay=1" "TimeMode=258" "TrackMode=-1" "Extra=kept" "[Other]" "Key=value"
start
state
click title 5 5
press face 100 5
move face 120 20
release face 120 20
close
state
start
click title 5 5
# time mode 2 to 3, track mode -1 to 0
click face 226 133
click face 178 133
state
click face 10 5
state
#> exit 0
#> stderr empty
#> state 1 player.gamma = 0.8
#> state 1 player.onTop = 1
#> state 1 player.autoPlay = 1
#> state 1 player.timeMode = 2
#> state 1 player.trackMode = -1
#> state 1 windows.?role=face.topmost = true
#> state 1 windows.?role=title.topmost = true
#> state 2 running = false
#> state 2 exitCode = 0
#> state 3 windows.?role=face.x = 50
#> state 3 windows.?role=face.y = 45
#> state 3 player.timeMode = 3
#> state 3 player.trackMode = 0
#> state 4 running = false
#> file prog/vantr.ini contains "OpenX=50"
#> file prog/vantr.ini contains "OpenY=45"
#> file prog/vantr.ini contains "TimeMode=3"
#> file prog/vantr.ini contains "TrackMode=0"
#> file prog/vantr.ini contains "OnTop=1"
#> file prog/vantr.ini contains "AutoPlay=1"
#> file prog/vantr.ini contains "Gamma=0.8"
#> file prog/vantr.ini contains "Extra=kept"
#> file prog/vantr.ini contains "Key=value"
#> file prog/vantr.ini contains "Welcomed=1"
