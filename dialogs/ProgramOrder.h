#pragma once
// The decisions of the Program dialog that need no window: which tracks its
// two lists show for an order, and the order that its programmed list gives.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "library/DiscRecord.h"

using OrderBytes = std::array<std::uint8_t, maxTracks>;

struct ProgramLists {
  // The order's tracks in its sequence, up to its first 0 or its 90th entry,
  // including tracks beyond the disc's track count.
  std::vector<int> programmed;
  // The tracks 1..trackCount that the order does not name, ascending.
  std::vector<int> unused;
};

// The lists for `order` on a disc of `trackCount` tracks (taken within 0..90).
[[nodiscard]] ProgramLists ListsForOrder(const OrderBytes& order, int trackCount);

// The order of the programmed list's entries, top first: each entry's track
// number, then zeros. An order holds 90 entries, so entries after the 90th are
// left out.
[[nodiscard]] OrderBytes OrderOfEntries(const std::vector<std::string>& entries) noexcept;
