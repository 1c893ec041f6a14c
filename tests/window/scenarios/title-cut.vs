# A disc title far wider than the title strip is cut at x 324: nothing of it
# lies outside (77, 64)-(324, 78), column 324 included, which the repaint
# region of the title still covers.
dir prog
assets
#> fixture long-title-library prog/LIBRARY.CDS
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00
start
click title 5 5
tick
state
shot long.png face
remove
tick
state
shot empty.png face
#> exit 0
#> stderr empty
#> state 1 status.displayTitle = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
#> state 2 status.displayTitle = "NO CD"
# the strip itself differs, up to its last column
#> png long.png 77 64 247 14 differs empty.png 77 64
#> png long.png 300 64 24 14 has 5BB38F
#> png long.png 300 64 24 14 differs empty.png 300 64
# right of the strip, above it and below it: the same skin
#> png long.png 324 64 13 14 same empty.png 324 64
#> png long.png 77 62 260 2 same empty.png 77 62
#> png long.png 77 78 260 4 same empty.png 77 78
