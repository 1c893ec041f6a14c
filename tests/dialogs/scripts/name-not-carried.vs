# A name typed into the name edit but never carried into the list is not
# stored when the OK button takes the focus; Enter in the name edit carries
# it, and OK then stores it.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
pick 112 1
control 111
type "Lost"
control 1
state
click face 178 105
state
pick 112 1
control 111
type "Kept"
key Enter
control 1
state
#> exit 0
#> stderr empty
#> state 1 dialog = null
#> state 1 record.trackNames = ["Intro", "", "Finale"]
#> state 2 dialog.controls.?id=112.items = ["01. Intro", "02. ", "03. Finale"]
#> state 3 dialog = null
#> state 3 record.trackNames = ["Intro", "Kept", "Finale"]
#> library prog/LIBRARY.CDS length = 1
#> library prog/LIBRARY.CDS 0.trackNames = ["Intro", "Kept", "Finale"]
#> library prog/LIBRARY.OLD 0.trackNames = ["Intro", "", "Finale"]
