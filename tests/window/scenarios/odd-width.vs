# Pictures whose width is not a multiple of 4 keep every row in its place: the
# 13 x 5 skin shows pixel for pixel as stored, and a 301 x 199 title picture
# gives a centred title window of 309 x 207.
dir prog
assets
#> fixture odd-width-picture skin.pcx
#> fixture odd-title-picture title.pcx
copy skin.pcx cd_img.dat
copy title.pcx cd_ttl.dat
write vantr.ini "[General]" "Welcomed=1"
start
state
shot title.png title
click title 5 5
shot face.png face
#> exit 0
#> stderr empty
#> state 1 messageBoxes = []
#> state 1 windows.?role=face.width = 13
#> state 1 windows.?role=face.height = 5
#> state 1 windows.?role=title.x = 166
#> state 1 windows.?role=title.y = 137
#> state 1 windows.?role=title.width = 309
#> state 1 windows.?role=title.height = 207
#> png face.png 0 0 matches odd-width-picture
#> png title.png size 309 207
# the title's rows above the version text, inside its frame
#> png title.png 4 4 matches odd-width-picture
