# Both dialogs on a disc of twelve named tracks, and the Setup dialog after
# the disc has gone: the run directory keeps the pictures for a look. The
# selected entry is drawn in the highlight colour; a disabled list shows none.
#> import prog/LIBRARY.CDS twelve-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 3:01.00 3:02.00 3:03.00 3:04.00 3:05.00 3:06.00 3:07.00 3:08.00 3:09.00 3:10.00 3:11.00
start
click title 5 5
tick
click face 178 105
pick 112 3
state
shot setup.png dialog
control 103
pick 102 1
state
shot program.png dialog
shot screen.png
key Escape
remove
tick
state
shot removed.png dialog
#> exit 0
#> stderr empty
#> state 1 dialog.controls.?id=110.text = "The Harbour Sessions - Anna Vélez Quartet"
#> state 1 dialog.controls.?id=112.items.2 = "03. Céline's Waltz"
#> state 1 dialog.controls.?id=111.text = "Rain on the Harbour"
#> state 2 dialog.controls.?id=101.items.length = 9
#> state 2 dialog.controls.?id=102.items = ["05. Interlude", "02. Morning Light", "09. Dance of the Lanterns"]
#> state 3 dialog.controls.?id=112.enabled = false
#> png setup.png size 431 324
#> png setup.png 145 172 250 80 has 000080
#> png program.png size 423 330
#> png program.png 220 55 185 200 has 000080
#> png program.png 18 55 185 200 lacks 000080
#> png removed.png 145 172 250 80 lacks 000080
#> png screen.png size 640 480
#> png setup.png 398 236 14 16 has 000000
#> png removed.png 398 236 14 16 lacks 000000
