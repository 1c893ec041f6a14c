# The disc taken out while the Setup dialog is open: the poll disables the
# title edit, the name edit, the track list, the Play Order and Look Up buttons, which
# keep their texts; a disc put in again enables nothing. OK then stores only
# the options. The same holds when the disc goes while the Program dialog is
# open above: its OK still goes through, and the Setup dialog stores no order.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
click face 178 105
control 110
type " Changed"
remove
tick
state
disc 3:00.00 4:00.00 2:00.00
tick 2
state
control 101
control 1
state
click face 178 105
control 103
pickdbl 101 0
remove
tick
control 1
state
control 1
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "setup"
#> state 1 status.mediaPresent = 0
#> state 1 dialog.controls.?id=110.enabled = false
#> state 1 dialog.controls.?id=111.enabled = false
#> state 1 dialog.controls.?id=112.enabled = false
#> state 1 dialog.controls.?id=103.enabled = false
#> state 1 dialog.controls.?id=104.enabled = false
#> state 1 dialog.controls.?id=101.enabled = true
#> state 1 dialog.controls.?id=1.enabled = true
#> state 1 dialog.controls.?id=110.text = "Night Songs Changed"
#> state 1 dialog.controls.?id=112.items = ["01. Intro", "02. ", "03. Finale"]
#> state 2 status.mediaPresent = 1
#> state 2 dialog.controls.?id=110.enabled = false
#> state 2 dialog.controls.?id=112.enabled = false
#> state 2 dialog.controls.?id=103.enabled = false
#> state 2 dialog.controls.?id=104.enabled = false
#> state 3 dialog = null
#> state 3 player.autoPlay = 1
#> state 3 record.title = "Night Songs"
#> state 4 dialog.template = "setup"
#> state 4 dialog.controls.?id=112.enabled = false
#> state 5 dialog = null
#> state 5 record.playOrder.0 = 2
#> state 5 record.playOrder.1 = 0
#> file prog/LIBRARY.OLD missing
#> library prog/LIBRARY.CDS 0.title = "Night Songs"
#> library prog/LIBRARY.CDS 0.playOrder = [2, 0, 0]
