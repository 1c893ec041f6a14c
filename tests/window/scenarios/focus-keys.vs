# Tab and Shift+Tab move the keyboard focus along the face's reading order
# (upper row left to right, then the lower row: 1 3 5 7 9 2 4 6 8 10),
# round at either end; Enter runs the focused button's command, while the
# shortcut keys keep their own buttons. While the title window is up, Tab
# and Enter do nothing, and Enter before any Tab does nothing either: a face
# that Tab never reached looks exactly as it always did.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
key Tab
key Enter
click title 5 5
state
shot untouched.png face
key Enter
state
shot enter-alone.png face
# five steps: the end of the upper row
key Tab
key Tab
key Tab
key Tab
key Tab
shot on9.png face
key Tab
shot on2.png face
key Tab
key Tab
key Tab
key Tab
key Tab
shot on1.png face
key Shift+Tab
shot on10.png face
key Enter
state
# back from 10 to 5: 8 6 4 2 9 7 5
key Shift+Tab
key Shift+Tab
key Shift+Tab
key Shift+Tab
key Shift+Tab
key Shift+Tab
key Shift+Tab
key Enter
state
key Space
tick
state
shot after-space.png face
# Enter on Setup: the button stays pressed, mark and all, while the dialog
# is open; the dialog's own Enter closes it and runs nothing more.
key Tab
key Enter
state
shot in-setup.png face
key Enter
state
shot setup-closed.png face
#> exit 0
#> stderr empty
#> png untouched.png 0 88 252 64 lacks 5BB38F
#> state 1 player.titleAlive = 0
#> state 2 requests = []
#> state 2 player.timeMode = 0
#> png enter-alone.png 0 0 337 152 same untouched.png 0 0
#> png on9.png 204 93 46 24 has 5BB38F
#> png on9.png 0 88 204 64 same untouched.png 0 88
#> png on9.png 204 117 133 35 same untouched.png 204 117
#> png on2.png 11 121 46 24 has 5BB38F
#> png on2.png 0 88 337 33 same untouched.png 0 88
#> png on1.png 11 93 46 24 has 5BB38F
#> png on1.png 59 88 278 64 same untouched.png 59 88
#> png on10.png 204 121 46 24 has 5BB38F
#> png on10.png 0 88 204 64 same untouched.png 0 88
# Enter on 10: the time mode moves on, nothing else
#> state 3 player.timeMode = 1
#> state 3 player.pendingTrack = 0
#> state 3 status.isPlaying = 0
# Enter on 5: the next track
#> state 4 player.pendingTrack = 2
#> state 4 player.timeMode = 1
# Space still plays, wherever the focus is, and the mark stays on 5
#> state 5 status.isPlaying = 1
#> png after-space.png 107 93 46 24 has 5BB38F
#> state 6 dialog.template = "setup"
#> png in-setup.png 157 94 47 23 same setup-closed.png 156 93
#> png setup-closed.png 156 93 46 24 has 5BB38F
#> state 7 dialog = null
#> state 7 player.setupOpen = 0
