# The moves of the Program dialog. An unused track goes to the top of the
# programmed list when nothing is selected there, else just below the
# selected entry, and becomes the selected one. A programmed track goes back
# to its track-number place, and the entry above it becomes selected (the top
# one when the first went). The last programmed track stays, with a beep. The
# programmed list 03, 01 gives the order 3, 1 and zeros, which the Setup
# dialog's OK stores.
#> import prog/LIBRARY.CDS five-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 1:00.00 2:00.00 3:00.00 4:00.00 5:00.00
start
click title 5 5
tick
click face 178 105
control 103
state
pickdbl 101 1
state
pick 102 1
pickdbl 101 0
state
pickdbl 102 3
state
pickdbl 102 0
state
pickdbl 102 0
state
pickdbl 102 0
state
pickdbl 101 1
pickdbl 102 0
pickdbl 101 0
state
control 1
state
control 1
state
#> exit 0
#> stderr empty
#> state 1 dialog.controls.?id=101.items = ["01. One", "03. Three", "05. Five"]
#> state 1 dialog.controls.?id=102.items = ["02. Two", "04. Four"]
#> state 1 dialog.controls.?id=102.selected = null
#> state 2 dialog.controls.?id=101.items = ["01. One", "05. Five"]
#> state 2 dialog.controls.?id=102.items = ["03. Three", "02. Two", "04. Four"]
#> state 2 dialog.controls.?id=102.selected = 0
#> state 3 dialog.controls.?id=101.items = ["05. Five"]
#> state 3 dialog.controls.?id=102.items = ["03. Three", "02. Two", "01. One", "04. Four"]
#> state 3 dialog.controls.?id=102.selected = 2
#> state 4 dialog.controls.?id=101.items = ["04. Four", "05. Five"]
#> state 4 dialog.controls.?id=101.selected = null
#> state 4 dialog.controls.?id=102.items = ["03. Three", "02. Two", "01. One"]
#> state 4 dialog.controls.?id=102.selected = 2
#> state 5 dialog.controls.?id=101.items = ["03. Three", "04. Four", "05. Five"]
#> state 5 dialog.controls.?id=102.items = ["02. Two", "01. One"]
#> state 5 dialog.controls.?id=102.selected = 0
#> state 6 dialog.controls.?id=102.items = ["01. One"]
#> state 6 dialog.controls.?id=102.selected = 0
#> state 6 beeps = []
#> state 7 beeps = [0]
#> state 7 dialog.controls.?id=101.items = ["02. Two", "03. Three", "04. Four", "05. Five"]
#> state 7 dialog.controls.?id=102.items = ["01. One"]
#> state 8 dialog.controls.?id=102.items = ["03. Three", "01. One"]
#> state 8 dialog.controls.?id=102.selected = 1
#> state 9 dialog.template = "setup"
#> state 9 record.playOrder.0 = 2
#> state 10 dialog = null
#> state 10 record.playOrder = [3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
#> library prog/LIBRARY.CDS 0.playOrder = [3, 1, 0, 0, 0]
#> library prog/LIBRARY.CDS 0.trackNames = ["One", "Two", "Three", "Four", "Five"]
