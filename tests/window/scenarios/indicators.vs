# The status, track-mode and time-mode indicators in each mode, as areas of
# face screenshots: a lit indicator is drawn in the text colour 5BB38F, and the
# skin's own unlit indicators never use it.
dir prog
assets
write vantr.ini "[General]" "Welcomed=1"
disc 0:03.00 0:02.00
start
click title 5 5
tick
shot stopped-start.png face
# play
click face 34 105
tick
shot playing.png face
# pause
click face 34 105
tick
shot paused.png face
# play on, past the end of the disc
click face 34 105
tick 6
state
shot stopped-end.png face
# track mode: random, then programmed
click face 178 133
shot random.png face
click face 178 133
shot programmed.png face
click face 178 133
# time mode 1, 2, 3
click face 226 133
shot time1.png face
click face 226 133
shot time2.png face
click face 226 133
shot time3.png face
# eject
click face 226 105
tick
state
shot open.png face
#> exit 0
#> stderr empty
#> state 1 time = 9
#> state 1 status.deviceMode = 525
#> state 1 status.curTrack = 2
#> state 2 status.deviceMode = 530
#
# status: "@" at 163 playing, "A" at 183 stopped, "B" at 203 stopped at the
# start of the disc; nothing paused or with the door open
#> png stopped-start.png 163 39 20 18 lacks 5BB38F
#> png stopped-start.png 183 39 20 18 lacks 5BB38F
#> png stopped-start.png 203 39 20 18 has 5BB38F
#> png playing.png 163 39 20 18 has 5BB38F
#> png playing.png 183 39 20 18 lacks 5BB38F
#> png playing.png 203 39 20 18 lacks 5BB38F
#> png paused.png 163 39 60 18 lacks 5BB38F
#> png stopped-end.png 163 39 20 18 lacks 5BB38F
#> png stopped-end.png 183 39 20 18 has 5BB38F
#> png stopped-end.png 203 39 20 18 lacks 5BB38F
#> png open.png 163 39 60 18 lacks 5BB38F
#
# track mode: "C" at 223 normal, "D" at 243 random, "E" at 263 programmed
#> png stopped-start.png 223 39 20 18 has 5BB38F
#> png stopped-start.png 243 39 40 18 lacks 5BB38F
#> png random.png 223 39 20 18 lacks 5BB38F
#> png random.png 243 39 20 18 has 5BB38F
#> png random.png 263 39 20 18 lacks 5BB38F
#> png programmed.png 223 39 40 18 lacks 5BB38F
#> png programmed.png 263 39 20 18 has 5BB38F
#
# time mode: "A" at (15, 38) remaining, "B" at (15, 51) track, "C" at (15, 64) disc
#> png stopped-start.png 15 38 20 8 lacks 5BB38F
#> png stopped-start.png 15 51 20 8 has 5BB38F
#> png stopped-start.png 15 64 20 8 lacks 5BB38F
#> png time1.png 15 38 20 8 has 5BB38F
#> png time1.png 15 51 20 8 has 5BB38F
#> png time1.png 15 64 20 8 lacks 5BB38F
#> png time2.png 15 38 20 8 lacks 5BB38F
#> png time2.png 15 51 20 8 lacks 5BB38F
#> png time2.png 15 64 20 8 has 5BB38F
#> png time3.png 15 38 20 8 has 5BB38F
#> png time3.png 15 51 20 8 lacks 5BB38F
#> png time3.png 15 64 20 8 has 5BB38F
