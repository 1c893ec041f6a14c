# Without a disc the disc controls are disabled; OK stores both options and
# applies "Always On Top" at once, but leaves the record and the library
# alone. Clearing the option again takes the topmost state away at once.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
start
click title 5 5
tick
click face 178 105
state
control 101
control 102
control 1
state
click face 178 105
control 102
key Enter
state
#> exit 0
#> stderr empty
#> state 1 dialog.template = "setup"
#> state 1 dialog.controls.?id=110.enabled = false
#> state 1 dialog.controls.?id=111.enabled = false
#> state 1 dialog.controls.?id=112.enabled = false
#> state 1 dialog.controls.?id=103.enabled = false
#> state 1 dialog.controls.?id=104.enabled = false
#> state 1 dialog.controls.?id=101.enabled = true
#> state 1 dialog.controls.?id=102.enabled = true
#> state 1 dialog.controls.?id=1.enabled = true
#> state 1 dialog.controls.?id=2.enabled = true
#> state 1 dialog.controls.?id=112.items = []
#> state 2 dialog = null
#> state 2 player.setupOpen = 0
#> state 2 player.autoPlay = 1
#> state 2 player.onTop = 1
#> state 2 windows.?role=face.topmost = true
#> state 2 record.title = ""
#> state 2 record.trackCount = 0
#> state 3 dialog = null
#> state 3 player.autoPlay = 1
#> state 3 player.onTop = 0
#> state 3 windows.?role=face.topmost = false
#> file prog/LIBRARY.CDS missing
