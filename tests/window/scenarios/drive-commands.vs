# The host's drive commands as the player sees them: failing status requests
# (still made, four a poll); a disc taken out and another put in; no drive; a
# double click on a face button is two clicks (the face asks for no double
# clicks), so the time mode moves on twice.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00
start
click title 5 5
click face 34 105
tick 2
state
fail 4
tick
state
remove
tick
state
disc 2x1:00.00 0:30.00
tick
state
dblclick face 226 133
state
click face 10 5
nodrive
start
state
#> exit 0
#> stderr empty
#> state 1 status.deviceMode = 526
#> state 1 status.curSec = 2
#> state 2 requests.0.command = "MCI_STATUS"
#> state 2 requests.length = 4
#> state 3 status.mediaPresent = 0
#> state 3 status.displayTitle = "NO CD"
#> state 4 status.mediaPresent = 1
#> state 4 disc.trackCount = 3
#> state 4 disc.trackLengths = ["1:00.00","1:00.00","0:30.00"]
#> state 5 player.timeMode = 2
#> state 6 messageBoxes.0.text = "Open Error - A CD drive is necessary to use this program."
#> state 6 windows.0.role = "messagebox"
