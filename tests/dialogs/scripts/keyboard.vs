# A disc named with the keyboard alone: the mnemonics lead to the title edit
# and the name edit, Enter in the name edit goes from track to track, the
# arrow keys in the list carry the name edit back like a click, Alt+P opens
# the Program dialog, Tab passes Look Up on the way to OK, and Enter on the
# focused OK button stores it all.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
key Alt+A
key End
type " Live"
key Alt+T
key End
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type "Opening"
key Enter
type "Second"
key Enter
state
key Tab
key Up
state
key Alt+P
state
key Escape
state
key Tab
key Tab
state
key Enter
state
#> exit 0
#> stderr empty
#> state 1 dialog.focus = 111
#> state 1 dialog.controls.?id=112.items = ["01. Opening", "02. Second", "03. Finale"]
#> state 1 dialog.controls.?id=112.selected = 2
#> state 1 dialog.controls.?id=111.text = "Finale"
#> state 2 dialog.focus = 112
#> state 2 dialog.controls.?id=112.selected = 1
#> state 2 dialog.controls.?id=111.text = "Second"
#> state 3 dialog.template = "program"
#> state 3 dialog.controls.?id=101.items = ["01. Intro", "03. Finale"]
#> state 4 dialog.template = "setup"
#> state 4 dialog.focus = 103
#> state 5 dialog.focus = 1
#> state 6 dialog = null
#> state 6 record.title = "Night Songs Live"
#> state 6 record.trackNames = ["Opening", "Second", "Finale"]
#> library prog/LIBRARY.CDS 0.trackNames = ["Opening", "Second", "Finale"]
