#include "dialogs/ProgramOrder.h"

#include <algorithm>

#include "dialogs/TrackEntry.h"

ProgramLists ListsForOrder(const OrderBytes& order, int trackCount) {
  ProgramLists lists;
  std::array<bool, maxTracks + 1> used{};
  for (const std::uint8_t track : order) {
    if (track == 0) break;
    // An order read from a library may name tracks above 90; they are shown
    // but have no mark of their own.
    if (track <= maxTracks) used[track] = true;
    lists.programmed.push_back(track);
  }
  const int count = std::clamp(trackCount, 0, maxTracks);
  for (int track = 1; track <= count; ++track) {
    if (!used[static_cast<std::size_t>(track)]) lists.unused.push_back(track);
  }
  return lists;
}

OrderBytes OrderOfEntries(const std::vector<std::string>& entries) noexcept {
  OrderBytes order{};
  const std::size_t count = std::min(entries.size(), order.size());
  for (std::size_t i = 0; i < count; ++i) order[i] = EntryTrack(entries[i]);
  return order;
}
