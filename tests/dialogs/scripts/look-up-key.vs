# Setup's Look Up button answers its access letter: Alt+L opens the chooser.
#> exit 0
#> state 1 dialog.template = "choose"
write vantr.ini "[General]" "Welcomed=1"
disc 3:00.00 4:00.00 2:00.00
start
click title 5 5
tick
key F2
key Alt+L
state
