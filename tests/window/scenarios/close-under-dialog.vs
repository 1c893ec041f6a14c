# The system closes the player while a box or dialog that one of its own
# operations opened is up (the Setup dialog of a face command; the device's
# error box during the set-up): the dialog is cancelled, the settings are
# saved and the program ends, as from the close zone; nothing is used after it
# is gone.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00
start
click title 5 5
press face 100 5
move face 110 25
release face 110 25
click face 178 105
state
close
state
nodrive
start
state
close
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "setup"
#> state 1 player.setupOpen = 1
#> state 2 running = false
#> state 2 exitCode = 0
#> state 2 windows = []
#> file prog/vantr.ini contains "OpenX=40"
#> file prog/vantr.ini contains "OpenY=50"
#> file prog/LIBRARY.CDS missing
#> state 3 windows.0.role = "messagebox"
#> state 3 messageBoxes.0.text = "Open Error - A CD drive is necessary to use this program."
#> state 4 running = false
#> state 4 exitCode = 0
