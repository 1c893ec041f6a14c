#pragma once
// A disc record as the JSON object of the library tool:
// {"title", "trackCount", "discLength", "trackLengths", "trackNames",
// "playOrder"}, times as "M:SS.FF" texts, arrays of trackCount entries, texts
// in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/vantr-library/Json.h"
#include "library/DiscRecord.h"

// "M:SS.FF" of an MSF time: minutes, seconds and frames as stored.
[[nodiscard]] std::string MsfText(MsfTime time);
// An "M:SS.FF" text (base::ParseTimeText has the rule); nullopt otherwise.
[[nodiscard]] std::optional<MsfTime> MsfFromText(std::string_view text) noexcept;
// The sum of the lengths, carried over frames and seconds.
[[nodiscard]] MsfTime SumOfLengths(const std::vector<MsfTime>& lengths) noexcept;

[[nodiscard]] json::Value RecordToJson(const DiscRecord& record);

// The record of a JSON object. "trackLengths" is needed; "trackCount" may be
// left out (it must then agree with them), "discLength" too (the sum of the
// track lengths), and "title", "trackNames" and "playOrder" (empty). On
// failure answers nullopt with the reason in `error`.
[[nodiscard]] std::optional<DiscRecord> RecordFromJson(const json::Value& value, std::string& error);
