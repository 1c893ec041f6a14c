# Writes the desktop entry at install time, naming the launcher by its full
# path. The path is quoted as the desktop entry format asks of an Exec
# argument, so that a prefix with spaces or shell characters still names it:
# inside the quotes ", `, $ and \ take a backslash, and the file's own string
# escapes then double every backslash.
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/vantr")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(VANTR_LAUNCHER "\"${quoted}\"")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/vantor-cd.desktop")
configure_file("${VANTR_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")
