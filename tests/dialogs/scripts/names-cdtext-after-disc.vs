# cdtext given after disc belongs to the disc in the tray; the library's record
# of a disc wins over its CD-Text; CdText=0 turns CD-Text off.
#> import prog/LIBRARY.CDS three-tracks.json
dir prog
assets
write vantr.ini "[General]" "Welcomed=1" "[Lookup]" "CdText=0"
disc 3:00.00 4:00.00 2:00.00
cdtext "Other" "Someone"
start
state
write vantr.ini "[General]" "Welcomed=1"
remove
tick
disc 3:00.00 4:00.00 2:30.00
cdtext "Night Songs" "Ana"
tick
state
#> exit 0
#> state 1 disc.namesSource = "library"
#> state 1 status.displayTitle = "Night Songs"
#> state 2 disc.namesSource = "cdtext"
#> state 2 status.displayTitle = "Ana / Night Songs"
