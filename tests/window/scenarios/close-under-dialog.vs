# The system closes the player while its Setup dialog is open: the dialog is
# cancelled, the settings are saved and the program ends, as from the close
# zone; nothing is used after it is gone.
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
