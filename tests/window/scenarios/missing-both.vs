# With neither picture the message box comes twice, once for each window.
dir prog
assets
delete cd_img.dat
delete cd_ttl.dat
write vantr.ini "[General]" "Welcomed=1"
start
control 1
state
control 1
state
#> exit 0
#> stderr empty
#> state 1 messageBoxes.length = 2
#> state 1 messageBoxes.1.text = "Could not load image data"
#> state 1 windows.0.role = "messagebox"
#> state 2 messageBoxes = []
#> state 2 windows.length = 2
#> state 2 windows.0.role = "title"
#> state 2 windows.1.role = "face"
