# The welcome notice closes with Escape as with Enter, and either way it is
# recorded as shown; a player that showed it ends cleanly when the system
# closes it.
dir first
assets
start
key Escape
state
click title 5 5
click face 10 5
dir second
assets
start
key Enter
state
# the system closes the player that showed the notice
click title 5 5
close
state
#> exit 0
#> stderr empty
#> state 1 dialog = null
#> state 1 windows.0.role = "title"
#> state 2 dialog = null
#> state 2 windows.0.role = "title"
#> file first/vantr.ini contains "Welcomed=1"
#> file second/vantr.ini contains "Welcomed=1"
#> state 3 running = false
#> state 3 exitCode = 0
#> file second/vantr.ini contains "OpenX=30"
