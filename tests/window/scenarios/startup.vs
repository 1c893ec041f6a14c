# The first start: the welcome notice alone, then the title window centred
# above the face at (30, 30). The notice shows once only: a second start with
# the same settings file goes straight to the title window.
dir prog
assets
disc 3:00.00 4:00.00
start
state
shot welcome.png
control 1
state
shot title.png
shot title-window.png title
click title 5 5
state
# the close zone of the face
click face 10 5
state
start
state
#> exit 0
#> stderr empty
#> states 5
#> state 1 windows.length = 1
#> state 1 windows.0.role = "dialog"
#> state 1 dialog.template = "welcome"
#> state 1 dialog.controls.1.text = "OK"
#> state 2 dialog = null
#> state 2 windows.0.role = "title"
#> state 2 windows.0.caption = "Vantor CD"
#> state 2 windows.0.x = 166
#> state 2 windows.0.y = 136
#> state 2 windows.0.width = 308
#> state 2 windows.0.height = 208
#> state 2 windows.1.role = "face"
#> state 2 windows.1.x = 30
#> state 2 windows.1.y = 30
#> state 2 windows.1.visible = true
#> state 2 windows.1.topmost = false
#> state 2 player.titleAlive = 1
#> state 2 player.timerAllocated = 1
#> state 2 messageBoxes.length = 0
#> state 3 windows.length = 1
#> state 3 player.titleAlive = 0
#> state 4 running = false
#> state 4 exitCode = 0
#> state 4 windows = []
#> file prog/vantr.ini contains "Welcomed=1"
#> file prog/vantr.ini contains "OpenX=30"
#> file prog/vantr.ini contains "OpenY=30"
#> file prog/vantr.ini contains "AutoPlay=0"
#> file prog/vantr.ini contains "OnTop=0"
#> file prog/vantr.ini contains "TimeMode=0"
#> file prog/vantr.ini contains "TrackMode=0"
#> state 5 running = true
#> state 5 dialog = null
#> state 5 windows.0.role = "title"
#> state 5 windows.1.role = "face"
# "Version 1.02" in white on black cells, centred, its top 20 pixels above the
# picture's bottom edge (the window shot has the 4-pixel frame around it)
#> png title-window.png size 308 208
#> png title-window.png 104 184 100 14 has FFFFFF
#> png title-window.png 104 184 100 14 has 000000
#> png title-window.png 4 184 60 14 lacks FFFFFF
#> png title-window.png 244 184 60 14 lacks FFFFFF
#> png title-window.png 4 176 300 8 lacks FFFFFF
