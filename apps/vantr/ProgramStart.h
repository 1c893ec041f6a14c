#pragma once
// What every program that runs the player sets up before the player starts:
// its resources (the dialog templates and the icon "vantr") and the custom
// controls of its dialogs.

// Makes the program's dialog templates findable by name, registers the icon
// "vantr" and the custom-control classes. Idempotent.
void RegisterProgramResources();
