/*
 * Checks the JSON text that script::StateJson makes from a snapshot. The first test compares the
 * whole text of an empty snapshot, which fixes the top-level keys and their order. The others fill
 * in only the part they are about and search for a fragment, so they do not depend on unrelated
 * keys. The fragments are matched as plain text, not parsed, so a change of key order or spacing
 * inside them counts as a failure.
 */
#include <gtest/gtest.h>

#include "apps/vantr-script/StateSnapshot.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(StateJson, PartsThatDoNotApplyAreNull) {
  // Empty lists are written as [], while parts that are not set are written as null. A new
  // top-level key has to be added to this text as well.
  const std::string json = script::StateJson({});
  EXPECT_EQ(json,
            "{\"running\":false,\"exitCode\":null,\"time\":0,\"windows\":[],\"messageBoxes\":[],\"beeps\":[],"
            "\"requests\":[],\"status\":null,\"player\":null,\"disc\":null,\"record\":null,\"dialog\":null}");
}

TEST(StateJson, TextsAreDecodedFromWindows1252AndEscaped) {
  script::StateSnapshot state;
  // The bytes 0x80 and 0xE9 are the euro sign and e acute in Windows-1252 and must come out as
  // UTF-8. The style 0x30 is written in decimal, as 48.
  state.messageBoxes.push_back({"say \"\x80\" \\ \x01 caf\xE9", "Vantor CD", 0x30});
  const std::string json = script::StateJson(state);
  EXPECT_TRUE(Contains(json, "\"text\":\"say \\\"\xE2\x82\xAC\\\" \\\\ \\u0001 caf\xC3\xA9\"")) << json;
  EXPECT_TRUE(Contains(json, "\"style\":48")) << json;
}

TEST(StateJson, EveryControlCharacterIsAUnicodeEscape) {
  script::StateSnapshot state;
  state.messageBoxes.push_back({"a\tb\nc\rd\be\ff\x1F\\n", "", 0});
  const std::string json = script::StateJson(state);
  EXPECT_TRUE(Contains(json, "\"text\":\"a\\u0009b\\u000ac\\u000dd\\u0008e\\u000cf\\u001f\\\\n\"")) << json;
}

TEST(StateJson, TimeIsWrittenInItsShortestForm) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0"},        {3, "3"}, {1.5, "1.5"}, {0.001, "0.001"}, {12.345, "12.345"}, {3600.017, "3600.017"},
               {-2.25, "-2.25"}};
  for (const auto& c : cases) {
    script::StateSnapshot state;
    state.timeSeconds = c.seconds;
    // The comma belongs to the match: without it, 12.3450001 would pass for 12.345.
    EXPECT_TRUE(Contains(script::StateJson(state), std::string("\"time\":") + c.text + ",")) << c.text;
  }
}

TEST(StateJson, RequestsCarryOnlyTheFieldsTheySet) {
  script::StateSnapshot state;
  win::mci::LoggedRequest status;
  status.command = "MCI_STATUS";
  status.flags = 0x102;
  status.item = 4;
  win::mci::LoggedRequest play;
  play.command = "MCI_PLAY";
  play.flags = 0x0C;
  // The largest unsigned value must be written as 4294967295, neither as -1 nor left out as if it
  // were not set.
  play.from = 0xFFFFFFFFu;
  play.to = 2;
  state.requests = {status, play};
  const std::string json = script::StateJson(state);
  // The status request has no from or to key and the play request has no item key: fields that
  // were not set are omitted here, not written as null.
  EXPECT_TRUE(Contains(json,
                       "[{\"command\":\"MCI_STATUS\",\"flags\":258,\"item\":4},"
                       "{\"command\":\"MCI_PLAY\",\"flags\":12,\"from\":4294967295,\"to\":2}]"))
      << json;
}

TEST(StateJson, DiscTimesAreMinutesSecondsAndFrames) {
  script::StateSnapshot state;
  script::DiscTableState disc;
  disc.trackCount = 2;
  // Packed with the minutes in the lowest byte, then seconds, then frames: 0x0C is 12, 0x1E is 30
  // and 0x09 is 9.
  disc.discLength = 0x00091E0C;  // 12 min, 30 s, 9 frames
  // The first length has 0x4A = 74 in its seconds byte and is written as 0:74.00, so the fields
  // are shown as they stand and not carried over to 1:14.00.
  disc.trackLengths = {0x00004A00, 0x00000105};
  disc.trackStarts = {0, 0x00004A00};
  // The zero at the end is written out like the other entries; the list is not cut to the track
  // count.
  disc.playOrder = {2, 1, 0};
  state.disc = disc;
  const std::string json = script::StateJson(state);
  EXPECT_TRUE(Contains(json,
                       "\"disc\":{\"trackCount\":2,\"discLength\":\"12:30.09\","
                       "\"trackLengths\":[\"0:74.00\",\"5:01.00\"],\"trackStarts\":[\"0:00.00\",\"0:74.00\"],"
                       "\"playOrder\":[2,1,0],\"musicbrainz\":null,\"cddb\":null,\"namesSource\":null}"))
      << json;
}

TEST(StateJson, GammaIsARealNumberAndNullWhenNotFinite) {
  script::StateSnapshot state;
  state.player = script::PlayerState{};
  state.player->gamma = 0.85;
  EXPECT_TRUE(Contains(script::StateJson(state), "\"gamma\":0.85,"));
  // The division gives infinity, for which JSON has no number, so the value becomes null.
  state.player->gamma = 1.0 / 0.0;
  EXPECT_TRUE(Contains(script::StateJson(state), "\"gamma\":null,"));
}

TEST(StateJson, DialogControlsShowWhatAppliesToTheirClass) {
  script::StateSnapshot state;
  script::DialogState dialog;
  dialog.templateName = "setup";
  dialog.focus = 101;
  dialog.controls.push_back({101, "EDIT", "Title", true, std::nullopt, std::nullopt, std::nullopt});
  dialog.controls.push_back({102, "BorCheck", "", false, true, std::nullopt, std::nullopt});
  // A selection of 0 is the first item and has to appear as 0; only a control without a selection
  // value gets null.
  dialog.controls.push_back({103, "LISTBOX", "", true, std::nullopt, std::vector<std::string>{"01. A"}, 0});
  state.dialog = dialog;
  const std::string json = script::StateJson(state);
  EXPECT_TRUE(Contains(json,
                       "\"dialog\":{\"template\":\"setup\",\"focus\":101,\"controls\":["
                       "{\"id\":101,\"class\":\"EDIT\",\"text\":\"Title\",\"enabled\":true,\"checked\":null,"
                       "\"items\":null,\"selected\":null},"
                       "{\"id\":102,\"class\":\"BorCheck\",\"text\":\"\",\"enabled\":false,\"checked\":true,"
                       "\"items\":null,\"selected\":null},"
                       "{\"id\":103,\"class\":\"LISTBOX\",\"text\":\"\",\"enabled\":true,\"checked\":null,"
                       "\"items\":[\"01. A\"],\"selected\":0}]}"))
      << json;
}
