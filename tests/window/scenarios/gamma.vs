# The text colour and the palette at gamma 1.0, 0.5, 1.5, 0 and a factor so
# large that its products would overflow: one start of the player each, on a
# skin whose columns are palette entries 0..15 (entry 0 is 200 100 50, entry 1
# white, entry 2 the base text colour 91 179 143, entry 3 is 1 2 3).
dir prog
assets
#> fixture gamma-picture gamma.pcx
copy gamma.pcx cd_img.dat
write vantr.ini "[General]" "Welcomed=1" "Gamma=1.0"
start
click title 5 5
state
shot g10.png face
click face 2 2
write vantr.ini "[General]" "Welcomed=1" "Gamma=0.5"
start
click title 5 5
state
shot g05.png face
click face 2 2
write vantr.ini "[General]" "Welcomed=1" "Gamma=1.5"
start
click title 5 5
state
shot g15.png face
click face 2 2
write vantr.ini "[General]" "Welcomed=1" "Gamma=0"
start
click title 5 5
state
shot g00.png face
click face 2 2
write vantr.ini "[General]" "Welcomed=1" "Gamma=1e300"
start
click title 5 5
state
shot huge.png face
#> exit 0
#> stderr empty
#> state 1 player.gamma = 1
#> state 1 player.textColour = 9417563
#> png g10.png size 16 4
#> png g10.png 0 0 matches gamma-picture
#> state 2 player.gamma = 0.5
#> state 2 player.textColour = 4675885
#> png g05.png 0 0 1 4 has 643219
#> png g05.png 1 0 1 4 has 7F7F7F
#> png g05.png 2 0 1 4 has 2D5947
#> png g05.png 3 0 1 4 has 000101
#> state 3 player.gamma = 1.5
#> state 3 player.textColour = 14090120
#> png g15.png 0 0 1 4 has FF964B
#> png g15.png 1 0 1 4 has FFFFFF
#> png g15.png 2 0 1 4 has 88FFD6
#> png g15.png 3 0 1 4 has 010304
#> state 4 player.gamma = 0
#> state 4 player.textColour = 0
#> png g00.png 0 0 16 4 lacks 010101
#> png g00.png 0 0 16 1 same g00.png 0 3 16 1
#> png g00.png 0 0 1 1 has 000000
#> png g00.png 15 0 1 1 has 000000
#> state 5 player.textColour = 16777215
#> png huge.png 0 0 4 1 same huge.png 4 0 4 1
#> png huge.png 3 0 1 1 has FFFFFF
#> file prog/vantr.ini contains "Gamma=1e300"
