#pragma once
// The simulated drive as the driver "sim" of the player program, for a
// machine with neither a drive nor a disc image: a demo disc lies in it, or
// none when VANTR_SIM_DISC is "none".

// Registers the driver "sim"; the drive is made on the first open and kept.
void RegisterDemoDrive();
