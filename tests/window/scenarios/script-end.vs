# The script ends while the player waits under a box of its own: the host
# ends there, and nothing of the player runs after the script's last line.
# Here the welcome notice is never answered, so the player never records it
# as shown, and it writes no settings on its way out.
dir prog
assets
disc 3:00.00 4:00.00
start
state
#> exit 0
#> stderr empty
#> state 1 running = true
#> state 1 dialog.template = "welcome"
#> file prog/vantr.ini missing
