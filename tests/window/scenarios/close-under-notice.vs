# The system closes the player while the notice of a damaged library is up:
# once during the set-up (the disc in the drive at start), once from the poll
# (a disc put in later). The notice is dismissed, the settings are saved and
# the program ends; the damaged library is left as it was.
#> fixture damaged-library prog/LIBRARY.CDS
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00
start
state
close
state
remove
start
disc 3:00.00
tick
state
close
state
#> exit 0
#> stderr empty
#> state 1 windows.0.role = "messagebox"
#> state 1 messageBoxes.length = 1
#> state 1 messageBoxes.0.caption = "Vantor CD"
#> state 2 running = false
#> state 2 exitCode = 0
#> state 2 windows = []
#> state 3 windows.0.role = "messagebox"
#> state 3 messageBoxes.length = 1
#> state 3 status.displayTitle = "UNKNOWN CD"
#> state 4 running = false
#> state 4 exitCode = 0
#> state 4 windows = []
#> file prog/vantr.ini contains "OpenX=30"
#> file prog/LIBRARY.OLD missing
