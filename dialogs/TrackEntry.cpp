#include "dialogs/TrackEntry.h"

#include <cstdio>

std::string TrackEntryText(int track, std::string_view name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d. ", track);
  std::string entry(prefix);
  entry.append(name);
  return entry;
}

std::string_view EntryName(std::string_view entry) noexcept {
  constexpr std::size_t prefixLength = 4;
  return entry.size() <= prefixLength ? std::string_view() : entry.substr(prefixLength);
}

std::uint8_t EntryTrack(std::string_view entry) noexcept {
  unsigned number = 0;
  for (const char c : entry) {
    if (c < '0' || c > '9') break;
    // Three digits are the most an 8-bit track number has; the bound keeps
    // the sum from growing without end on a text of digits.
    number = (number * 10 + static_cast<unsigned>(c - '0')) % 1000;
  }
  return static_cast<std::uint8_t>(number);
}

int NextEntryIndex(int selected, int count) noexcept {
  const int next = selected + 1;
  return next >= count ? 0 : next;
}
