# A disc the library does not know, with CD-Text: its names show at once, in
# the title line, the caption and Setup's fields, as if the library held them.
# They reach LIBRARY.CDS only when Setup's OK is pressed. A second disc without
# CD-Text that no source knows stays "UNKNOWN CD" with no names source.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1" "AutoPlay=1"
disc 3:00.00 4:00.00 2:30.00
cdtext "Night Songs" "Ana" "Opening" "Middle" "Closing"
start
click title 5 5
state
tick 5
state
click face 178 105
tick
state
control 1
tick
state
remove
tick
state
disc 5:00.00 1:00.00
tick
state
#> exit 0
#> stderr empty
#> state 1 status.displayTitle = "Ana / Night Songs"
#> state 1 windows.0.caption = "Vantor CD - Ana / Night Songs"
#> state 1 disc.namesSource = "cdtext"
#> state 1 disc.musicbrainz = "KTV2L6kgTp6FfQgKSjmSJoEZWq8-"
#> state 1 disc.cddb = "15023a03"
#> state 1 record.title = "Ana / Night Songs"
#> state 1 record.trackNames = ["Opening", "Middle", "Closing"]
#> state 2 status.displayTitle = "Opening"
#> state 2 status.isPlaying = 1
#> state 3 dialog.controls.?id=110.text = "Ana / Night Songs"
#> state 3 dialog.controls.?id=112.items = ["01. Opening", "02. Middle", "03. Closing"]
#> state 4 dialog = null
#> state 5 disc.namesSource = null
#> state 5 disc.musicbrainz = null
#> state 6 status.displayTitle = "UNKNOWN CD"
#> state 6 disc.namesSource = null
#> state 6 disc.cddb != null
#> state 6 record.title = ""
#> file prog/LIBRARY.CDS contains "Ana / Night Songs"
