# The Setup dialog on a named disc: the options, the title, one entry per
# track with the first selected and its name in the name edit. The player's
# timer keeps running under the dialog and under the Program dialog above it,
# and Cancel stores nothing.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1" "AutoPlay=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
tick 3
state
shot setup.png dialog
control 103
tick 2
state
shot program.png dialog
key Escape
state
key Escape
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "setup"
#> state 1 windows.0.caption = "Setup"
#> state 1 player.setupOpen = 1
#> state 1 dialog.focus = 101
#> state 1 dialog.controls.?id=101.checked = true
#> state 1 dialog.controls.?id=102.checked = false
#> state 1 dialog.controls.?id=110.text = "Night Songs"
#> state 1 dialog.controls.?id=111.text = "Intro"
#> state 1 dialog.controls.?id=112.items = ["01. Intro", "02. ", "03. Finale"]
#> state 1 dialog.controls.?id=112.selected = 0
#> state 1 dialog.controls.?id=110.enabled = true
#> state 1 dialog.controls.?id=111.enabled = true
#> state 1 dialog.controls.?id=112.enabled = true
#> state 1 dialog.controls.?id=103.enabled = true
#> state 1 status.isPlaying = 1
#> state 1 status.curSec = 4
#> state 2 dialog.template = "program"
#> state 2 windows.0.caption = "Program Track Order"
#> state 2 windows.1.caption = "Setup"
#> state 2 dialog.controls.?id=101.items = ["01. Intro", "03. Finale"]
#> state 2 dialog.controls.?id=102.items = ["02. "]
#> state 2 dialog.controls.?id=101.selected = null
#> state 2 dialog.controls.?id=102.selected = null
#> state 2 status.curSec = 6
#> state 3 dialog.template = "setup"
#> state 3 player.setupOpen = 1
#> state 4 dialog = null
#> state 4 player.setupOpen = 0
#> state 4 record.title = "Night Songs"
#> state 4 record.playOrder.0 = 2
#> png setup.png size 431 324
#> png program.png size 423 330
#> file prog/LIBRARY.OLD missing
