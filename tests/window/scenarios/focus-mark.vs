# The focus mark on a face of one colour, where nothing but the mark is
# drawn on the buttons: two Tabs put it on button 3 (previous track) exactly
# as the picture shows it; a held Enter shows the button pressed with the
# mark one pixel right and down, and the release brings back the mark as it
# was. A press of the mouse on the face takes the mark away and leaves the
# face as it was before any Tab; the focus stayed on button 3, so Shift+Tab
# goes on from there to button 1.
dir prog
assets
#> fixture plain-picture plain.pcx
copy plain.pcx cd_img.dat
write vantr.ini "[General]" "Welcomed=1" "Gamma=1.0"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
shot untouched.png face
key Tab
key Tab
shot marked.png face
keydown Enter
shot pressed.png face
keyup Enter
shot released.png face
click face 100 84
shot clicked.png face
key Shift+Tab
shot back.png face
#> exit 0
#> stderr empty
#> png marked.png 59 93 matches focus-mark-picture
#> png marked.png 0 88 59 64 same untouched.png 0 88
#> png marked.png 107 88 230 64 same untouched.png 107 88
#> png pressed.png 60 94 47 23 same marked.png 59 93
#> png pressed.png 59 93 48 24 differs marked.png 59 93
#> png released.png 0 0 337 152 same marked.png 0 0
#> png clicked.png 0 0 337 152 same untouched.png 0 0
#> png back.png 11 93 matches focus-mark-picture
#> png back.png 59 88 278 64 same untouched.png 59 88
