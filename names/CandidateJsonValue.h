#pragma once
// The JSON value of a candidate and back, for CandidateJson.cpp and
// RememberedChoices.cpp only; nobody else includes nlohmann-json through it.

#include <nlohmann/json.hpp>

#include "names/Candidate.h"

namespace names {

using CandidateJsonValue = nlohmann::ordered_json;

// `full` adds what only the choices file keeps: the medium count, the album
// artist and the release tracks' IDs.
[[nodiscard]] CandidateJsonValue ValueOfCandidate(const Candidate& candidate, bool full);
// std::nullopt when `value` is no candidate (wrong types, no title or tracks).
[[nodiscard]] std::optional<Candidate> CandidateOfValue(const CandidateJsonValue& value);

}  // namespace names
