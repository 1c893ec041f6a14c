/*
 * Copies an answer's texts into the fixed-size fields of a record and tells whether a record has
 * any text yet. Each field is rewritten whole and stays NUL-terminated.
 */
#include "names/RecordNames.h"

#include <algorithm>
#include <cstring>

#include "names/RecordText.h"

namespace names {

namespace {

template <std::size_t N>
void PutText(const std::string& text, std::size_t maxBytes, std::array<char, N>& field) {
  // At least one byte is left for the final NUL, even if the limit exceeds the field.
  const std::string bytes = RecordText(text, std::min(maxBytes, N - 1));
  field.fill('\0');
  std::memcpy(field.data(), bytes.data(), bytes.size());
}

}  // namespace

void PutNames(const DiscNames& names, DiscRecord& record) {
  PutText(names.title, kAnswerTitleBytes, record.title);
  const int count = std::clamp(record.trackCount, 0, maxTracks);
  for (int track = 0; track < count; ++track) {
    const auto index = static_cast<std::size_t>(track);
    // A track the answer lacks gets an empty name, which clears any old one.
    PutText(index < names.tracks.size() ? names.tracks[index] : std::string(), kAnswerNameBytes,
            record.trackNames[index]);
  }
}

bool Unnamed(const DiscRecord& record) noexcept {
  if (record.title[0] != '\0') return false;
  return std::all_of(record.trackNames.begin(), record.trackNames.end(),
                     [](const auto& name) { return name[0] == '\0'; });
}

}  // namespace names
