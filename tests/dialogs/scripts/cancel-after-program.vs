# Cancel stores nothing: not the options, not the texts, and not an order
# that the Program dialog confirmed in between. The Program dialog shows the
# stored names, not those edited but not yet confirmed.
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
control 102
control 110
type " Changed"
pick 112 0
control 111
type " Edited"
key Enter
control 103
state
pickdbl 101 0
control 1
state
control 2
state
click face 178 105
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "program"
#> state 1 dialog.controls.?id=101.items = ["01. Intro", "03. Finale"]
#> state 2 dialog.template = "setup"
#> state 2 dialog.controls.?id=112.items = ["01. Intro Edited", "02. ", "03. Finale"]
#> state 3 dialog = null
#> state 3 player.autoPlay = 0
#> state 3 player.onTop = 0
#> state 3 windows.?role=face.topmost = false
#> state 3 record.title = "Night Songs"
#> state 3 record.trackNames = ["Intro", "", "Finale"]
#> state 3 record.playOrder.0 = 2
#> state 3 record.playOrder.1 = 0
#> state 4 dialog.controls.?id=101.checked = false
#> state 4 dialog.controls.?id=110.text = "Night Songs"
#> state 4 dialog.controls.?id=112.items = ["01. Intro", "02. ", "03. Finale"]
#> file prog/LIBRARY.OLD missing
#> library prog/LIBRARY.CDS length = 1
#> library prog/LIBRARY.CDS 0.title = "Night Songs"
#> library prog/LIBRARY.CDS 0.playOrder = [2, 0, 0]
