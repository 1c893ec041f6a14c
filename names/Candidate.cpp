#include "names/Candidate.h"

namespace names {

std::string CandidateLine(const Candidate& candidate) {
  std::vector<std::string> details;
  for (const auto* field : {&candidate.date, &candidate.country, &candidate.label, &candidate.format}) {
    if (*field && !(*field)->empty()) details.push_back(**field);
  }
  // One disc of one is no news; "disc m/n" tells the discs of a set apart.
  if (candidate.disc && candidate.discs && *candidate.discs > 1) {
    details.push_back("disc " + std::to_string(*candidate.disc) + "/" + std::to_string(*candidate.discs));
  }
  const std::size_t tracks = candidate.names.tracks.size();
  details.push_back(std::to_string(tracks) + (tracks == 1 ? " track" : " tracks"));
  std::string line = std::string(SourceName(candidate.names.source)) + ": " + candidate.names.title + " (";
  for (std::size_t i = 0; i < details.size(); ++i) line += (i == 0 ? "" : ", ") + details[i];
  return line + ")";
}

}  // namespace names
