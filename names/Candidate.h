#pragma once
// One answer of one source for a disc, with what tells it apart from the
// other answers: several releases often share a disc ID, and a person picks
// among them by date, country, label and format.

#include <optional>
#include <string>
#include <vector>

#include "names/DiscNames.h"

namespace names {

struct Candidate {
  DiscNames names;  // the source, the title line, the track names, the release
  // What the source says beyond the names; std::nullopt where it says nothing.
  std::optional<std::string> date;  // "YYYY", "YYYY-MM" or "YYYY-MM-DD"
  std::optional<std::string> country;
  std::optional<std::string> label;
  std::optional<std::string> catalog;
  std::optional<std::string> barcode;
  std::optional<std::string> format;
  std::optional<std::string> status;  // "Official", "Promotion", "Bootleg", ...
  std::optional<int> disc;            // the medium's position, "disc m of n"
  std::optional<int> discs;
  // Found only by the lookup by the table of contents, not by the disc's ID.
  bool tocMatch = false;
  // The copy of a release the user chose, kept in the choices file.
  bool remembered = false;
  // Its place in its source's answer, from 0: the rule's last word.
  int answerOrder = 0;
};

// The line of the chooser: "source: Artist / Title (date, country, label,
// format, disc m/n, N tracks)", what the source lacks left out.
[[nodiscard]] std::string CandidateLine(const Candidate& candidate);

}  // namespace names
