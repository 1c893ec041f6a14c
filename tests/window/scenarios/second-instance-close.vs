# The system closes the first instance while the second instance's message box
# is up: the player's windows go at once, the box stays until answered, and
# then the first instance's program ends with exit code 0.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00
start
click title 5 5
second
close
state
control 1
state
#> exit 0
#> stderr empty
#> state 1 running = true
#> state 1 windows.length = 1
#> state 1 windows.0.role = "messagebox"
#> state 1 messageBoxes.0.text = "This application is already running!"
#> state 2 running = false
#> state 2 exitCode = 0
#> state 2 windows = []
#> file prog/vantr.ini contains "OpenX=30"
