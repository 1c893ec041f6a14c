# The face with the keyboard alone: Space plays, Down goes to the next track,
# M and T step the track and time modes, S stops at the start of the disc,
# Ctrl+Q ends the player as the close zone does (settings written, status 0).
# A key of no meaning on the face does nothing.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
state
key X
state
key Space
tick 2
state
key Down
tick
state
key M
key T
state
key Space
tick
key S
state
key Ctrl+Q
state
#> exit 0
#> stderr empty
#> state 2 requests = []
#> state 3 status.isPlaying = 1
#> state 3 status.curTrack = 1
#> state 4 status.curTrack = 2
#> state 4 status.isPlaying = 1
#> state 5 player.trackMode = 1
#> state 5 player.timeMode = 1
#> state 6 status.isPlaying = 0
#> state 6 status.curTrack = 1
#> state 6 status.curSec = 0
#> state 7 running = false
#> state 7 exitCode = 0
#> file prog/vantr.ini contains "TrackMode=1"
#> file prog/vantr.ini contains "TimeMode=1"
