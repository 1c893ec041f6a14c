# Without cd_ttl.dat the title window still opens after one message box, with
# the size that the decoder repeats from the last picture it read (the skin);
# its paint beeps, and a click still closes it.
dir prog
assets
delete cd_ttl.dat
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00
start
state
control 1
tick
state
shot face.png face
click title 2 2
state
#> exit 0
#> stderr empty
#> state 1 messageBoxes.length = 1
#> state 1 messageBoxes.0.text = "Could not load image data"
#> state 1 messageBoxes.0.caption = "Error"
#> state 1 messageBoxes.0.style = 48
#> state 1 windows.0.role = "messagebox"
#> state 2 messageBoxes = []
#> state 2 windows.0.role = "title"
#> state 2 windows.0.x = 148
#> state 2 windows.0.y = 160
#> state 2 windows.0.width = 345
#> state 2 windows.0.height = 160
#> state 2 beeps.0 = 64
#> state 2 windows.1.role = "face"
#> state 2 windows.1.width = 337
#> state 2 player.titleAlive = 1
#> state 3 player.titleAlive = 0
#> state 3 windows.length = 1
#> png face.png 39 37 30 30 has 5BB38F
