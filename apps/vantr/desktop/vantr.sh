#!/bin/sh
# Starts Vantor CD. The player keeps its settings and its disc library in its
# program directory. Where the installed one cannot be written (an installation
# for the whole system), the player runs from a copy of its own in the user's
# data directory, so that what it keeps is kept; a newer installation
# refreshes the copy and leaves the settings and the library alone.
set -eu
installed="$(dirname "$(readlink -f "$0")")/../lib/vantor-cd"
if [ -w "$installed" ]; then
  exec "$installed/vantr" "$@"
fi
own="${XDG_DATA_HOME:-$HOME/.local/share}/vantor-cd"
if ! mkdir -p "$own" 2>/dev/null; then
  exec "$installed/vantr" "$@"
fi
for file in vantr libpictload.so libglobalmem.so cd_img.dat cd_ttl.dat cdfont.fon; do
  if [ ! -e "$own/$file" ] || [ "$installed/$file" -nt "$own/$file" ]; then
    # Copied beside and renamed, so that no half-copied file is ever run.
    cp -p "$installed/$file" "$own/.$file.new"
    mv -f "$own/.$file.new" "$own/$file"
  fi
done
exec "$own/vantr" "$@"
