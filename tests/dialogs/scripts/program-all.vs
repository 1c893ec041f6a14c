# With every track programmed the unused list is empty. A double-click on a
# list without a selected entry does nothing: it moves no track, invents no
# entry and does not beep, also on a programmed list of one entry.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
control 103
dblclick dialog 310 200
state
pickdbl 101 0
pickdbl 101 0
dblclick dialog 100 200
state
control 1
control 1
state
#> exit 0
#> stderr empty
#> state 1 beeps = []
#> state 1 dialog.focus = 102
#> state 1 dialog.controls.?id=102.selected = null
#> state 1 dialog.controls.?id=101.items = ["01. Intro", "03. Finale"]
#> state 1 dialog.controls.?id=102.items = ["02. "]
#> state 2 beeps = []
#> state 2 dialog.focus = 101
#> state 2 dialog.controls.?id=101.items = []
#> state 2 dialog.controls.?id=101.selected = null
#> state 2 dialog.controls.?id=102.items = ["01. Intro", "03. Finale", "02. "]
#> state 3 dialog = null
#> library prog/LIBRARY.CDS 0.playOrder = [1, 3, 2]
