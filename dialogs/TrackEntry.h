#pragma once
// The texts of the track lists of the Setup and Program dialogs. An entry is
// the two-digit track number, a full stop, a space and the track's name
// ("07. Intro"); for tracks 1..90 its prefix is always 4 characters long.

#include <cstdint>
#include <string>
#include <string_view>

// The entry of `track` named `name`; an empty name leaves only the prefix.
[[nodiscard]] std::string TrackEntryText(int track, std::string_view name);

// The name an entry of the Setup dialog stands for: the entry without its
// first 4 characters, whatever they are (nothing for a shorter entry).
[[nodiscard]] std::string_view EntryName(std::string_view entry) noexcept;

// The track number an entry of the Program dialog stands for: the decimal
// digits in front of its full stop, as an 8-bit value. For tracks 1..99 these
// are the first 2 characters; an order read from a library may name a track of
// three digits, which keeps its number instead of losing its last digit.
// 0 when the entry does not begin with a digit.
[[nodiscard]] std::uint8_t EntryTrack(std::string_view entry) noexcept;

// The entry that Enter in the name edit moves to: the one after `selected`
// (-1 for none), wrapping to the first after the last of `count`.
[[nodiscard]] int NextEntryIndex(int selected, int count) noexcept;
