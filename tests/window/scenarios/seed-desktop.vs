# The screen's size and the generator's seed are the host's to set: on a
# 1024 x 768 desktop the title window is centred there, and the same seed
# gives the same random order on every start.
desktop 1024 768
seed 7
dir prog
assets
write vantr.ini "[General]" "Welcomed=1" "TrackMode=1"
disc 8x2:00.00
start
state
click title 5 5
click face 10 5
start
state
#> exit 0
#> stderr empty
#> state 1 windows.?role=title.x = 358
#> state 1 windows.?role=title.y = 280
#> state 1 player.trackMode = 1
#> state 1 disc.playOrder.0 > 0
#> state 1 disc.playOrder.7 > 0
#> state 1 disc.playOrder.8 = 0
#> state 2 disc.playOrder = @1
