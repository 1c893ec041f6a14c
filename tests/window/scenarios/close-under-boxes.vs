# The system closes the player while a dialog or box of one of its own
# operations is up: the Program dialog over the Setup dialog of a face command;
# the notice of a missing title picture, shown while the title window is made
# during the set-up. The dialogs are cancelled, the box dismissed, the settings
# saved, and the program ends.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00
start
click title 5 5
click face 178 105
control 103
state
close
state
delete cd_ttl.dat
start
state
close
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "program"
#> state 1 windows.length = 3
#> state 1 windows.1.caption = "Setup"
#> state 2 running = false
#> state 2 exitCode = 0
#> state 2 windows = []
#> state 3 windows.0.role = "messagebox"
#> state 3 messageBoxes.0.text = "Could not load image data"
#> state 4 running = false
#> state 4 exitCode = 0
#> state 4 windows = []
#> file prog/vantr.ini contains "OpenX=30"
#> file prog/LIBRARY.CDS missing
