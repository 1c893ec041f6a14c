#pragma once
// How the player's process uses the C library's allocator.

// Called first in main, before any thread is made. Every thread allocates
// from the one arena of the process: the player's threads wait almost all the
// time, and an arena of each one's own costs resident pages it hardly uses.
// Blocks of 128 kB and more (the pictures of windows, made anew at each
// paint) are always mapped on their own and given back when freed, instead
// of staying in the heap once one of them was freed. What the start-up freed
// (the reading of the font configuration, the pictures' decoding) goes back
// to the system once the face is up.
void KeepMemoryLean();
