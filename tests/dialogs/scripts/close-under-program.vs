# The system closes the player while the Program dialog is open above the
# Setup dialog: both are cancelled, nothing of the disc is stored, the
# settings are written and the program ends.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
control 101
control 110
type " Changed"
control 103
pickdbl 101 0
close
state
#> exit 0
#> stderr empty
#> state 1 running = false
#> state 1 exitCode = 0
#> state 1 windows = []
#> file prog/vantr.ini contains "AutoPlay=0"
#> file prog/LIBRARY.OLD missing
#> library prog/LIBRARY.CDS 0.title = "Night Songs"
#> library prog/LIBRARY.CDS 0.playOrder = [2, 0, 0]
