#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bus/Mpris.h"

namespace {

using bus::MprisState;
using bus::PlaybackStatus;

MprisState Playing(int track, std::int64_t positionUs) {
  MprisState state;
  state.hasDisc = true;
  state.status = PlaybackStatus::Playing;
  bus::MprisTrack metadata;
  metadata.trackId = "/t/" + std::to_string(track);
  metadata.title = "Track " + std::to_string(track);
  metadata.trackNumber = track;
  state.track = metadata;
  state.positionUs = positionUs;
  return state;
}

std::vector<std::string> Keys(const bus::Dict& dict) {
  std::vector<std::string> keys;
  for (const bus::DictEntry& entry : dict) keys.push_back(entry.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(MprisProperties, OnlyWhatChangedIsAnnouncedAndNeverThePosition) {
  MprisState paused = Playing(2, 0);
  paused.status = PlaybackStatus::Paused;
  MprisState shuffled = Playing(2, 0);
  shuffled.shuffle = true;
  const MprisState noDisc;
  struct Case {
    const char* name;
    MprisState before;
    MprisState after;
    std::vector<std::string> changed;
  };
  const std::vector<std::string> discGone = {"CanGoNext", "CanGoPrevious", "CanPause",      "CanPlay",
                                             "CanSeek",   "Metadata",      "PlaybackStatus"};
  const Case cases[] = {
      {"the same state", Playing(2, 0), Playing(2, 0), {}},
      {"the position alone moved", Playing(2, 0), Playing(2, 9000000), {}},
      {"paused", Playing(2, 0), paused, {"PlaybackStatus"}},
      {"another track", Playing(2, 0), Playing(3, 0), {"Metadata"}},
      {"random order", Playing(2, 0), shuffled, {"Shuffle"}},
      {"the disc went", Playing(2, 0), noDisc, discGone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Keys(bus::ChangedPlayerProperties(c.before, c.after)), c.changed) << c.name;
  }
}

TEST(MprisProperties, NoDiscMeansNoTrackAndNothingToControl) {
  const bus::Dict properties = bus::PlayerProperties(MprisState{});
  for (const bus::DictEntry& entry : properties) {
    if (entry.key == "CanControl") {
      EXPECT_EQ(entry.value, bus::Value{true});
    } else if (entry.key.starts_with("Can")) {
      EXPECT_EQ(entry.value, bus::Value{false}) << entry.key;
    } else if (entry.key == "Metadata") {
      const bus::Dict expected{
          {"mpris:trackid", bus::Value{bus::ObjectPath{"/org/mpris/MediaPlayer2/TrackList/NoTrack"}}}};
      EXPECT_EQ(entry.value, bus::Value{expected});
    } else if (entry.key == "PlaybackStatus") {
      EXPECT_EQ(entry.value, bus::Value{std::string("Stopped")});
    }
  }
}

TEST(MprisProperties, SignaturesOfTheValues) {
  EXPECT_EQ(bus::SignatureOf(bus::Value{std::int64_t{5}}), "x");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::ObjectPath{"/a"}}), "o");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::StringList{"cdda"}}), "as");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::Dict{}}), "a{sv}");
}

}  // namespace
