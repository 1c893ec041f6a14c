# A second start while the player runs shows only its message box; the running
# instance goes on undisturbed.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
start
second
state
shot second.png
control 1
tick
state
#> exit 0
#> stderr empty
#> state 1 running = true
#> state 1 messageBoxes.length = 1
#> state 1 messageBoxes.0.text = "This application is already running!"
#> state 1 messageBoxes.0.caption = "Vantor CD"
#> state 1 messageBoxes.0.style = 48
#> state 1 windows.0.role = "messagebox"
#> state 1 windows.length = 3
#> state 1 dialog.template = "messagebox"
#> state 2 running = true
#> state 2 messageBoxes = []
#> state 2 windows.length = 2
#> state 2 windows.0.role = "title"
#> state 2 windows.1.role = "face"
#> state 2 windows.1.x = 30
#> state 2 player.timerAllocated = 1
#> state 1 dialog.controls.?id=1.class = "BorBtn"
#> state 1 dialog.controls.?id=1.text = "OK"
