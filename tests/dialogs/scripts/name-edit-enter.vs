# Enter in the name edit carries the typed name into the list and moves to the
# next track, from the last track to the first, and the dialog stays open;
# picking another entry rewrites the one before from the name edit. Enter in
# the title edit is OK: the texts and the order are saved.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
pick 112 2
state
control 111
key End
type " Reprise"
key Enter
state
pick 112 1
control 111
type "Middle"
pick 112 0
state
control 110
key End
type " Live"
key Enter
state
#> exit 0
#> stderr empty
#> state 1 dialog.controls.?id=111.text = "Finale"
#> state 1 dialog.controls.?id=112.selected = 2
#> state 2 dialog.template = "setup"
#> state 2 dialog.focus = 111
#> state 2 dialog.controls.?id=112.items = ["01. Intro", "02. ", "03. Finale Reprise"]
#> state 2 dialog.controls.?id=112.selected = 0
#> state 2 dialog.controls.?id=111.text = "Intro"
#> state 2 record.trackNames.2 = "Finale"
#> state 3 dialog.controls.?id=112.items = ["01. Intro", "02. Middle", "03. Finale Reprise"]
#> state 3 dialog.controls.?id=111.text = "Intro"
#> state 4 dialog = null
#> state 4 record.title = "Night Songs Live"
#> state 4 record.trackNames = ["Intro", "Middle", "Finale Reprise"]
#> state 4 record.playOrder.0 = 2
#> library prog/LIBRARY.CDS length = 1
#> library prog/LIBRARY.CDS 0.title = "Night Songs Live"
#> library prog/LIBRARY.CDS 0.trackNames = ["Intro", "Middle", "Finale Reprise"]
#> library prog/LIBRARY.CDS 0.playOrder = [2, 0, 0]
#> library prog/LIBRARY.OLD 0.title = "Night Songs"
