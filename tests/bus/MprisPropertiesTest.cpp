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
  // A track in the middle of the disc: there are tracks either side.
  state.canGoNext = true;
  state.canGoPrevious = true;
  return state;
}

const bus::Value* Find(const bus::Dict& dict, const std::string& key) {
  for (const bus::DictEntry& entry : dict) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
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
  MprisState quieter = Playing(2, 0);
  quieter.volume = 0.5;
  MprisState withCover = Playing(2, 0);
  withCover.track->artUrl = "file:///cache/covers/a-500.jpg";
  MprisState lastTrack = Playing(2, 0);
  lastTrack.canGoNext = false;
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
      {"the volume", Playing(2, 0), quieter, {"Volume"}},
      {"the cover came", Playing(2, 0), withCover, {"Metadata"}},
      {"at the last track", Playing(2, 0), lastTrack, {"CanGoNext"}},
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

TEST(MprisProperties, TheReleaseBehindTheNamesIsInTheMetadataWithTheTypesClientsRead) {
  MprisState state = Playing(3, 0);
  bus::MprisTrack& track = *state.track;
  track.artUrl = "file:///c/r-500.jpg";
  track.albumArtist = "Ana & Bo";
  track.discNumber = 2;
  track.musicBrainzTrackId = "rec-3";
  track.musicBrainzAlbumId = "rel";
  track.musicBrainzArtistIds = {"a1", "a2"};
  const bus::Dict properties = bus::PlayerProperties(state);
  const bus::Value* metadata = Find(properties, "Metadata");
  ASSERT_NE(metadata, nullptr);
  const bus::Dict& dict = std::get<bus::Dict>(metadata->data);
  const struct {
    const char* key;
    bus::Value value;
  } expected[] = {
      {"mpris:artUrl", bus::Value{std::string("file:///c/r-500.jpg")}},
      {"xesam:albumArtist", bus::Value{bus::StringList{"Ana & Bo"}}},
      {"xesam:discNumber", bus::Value{std::int32_t{2}}},
      {"xesam:musicBrainzTrackID", bus::Value{bus::StringList{"rec-3"}}},
      {"xesam:musicBrainzAlbumID", bus::Value{bus::StringList{"rel"}}},
      {"xesam:musicBrainzArtistID", bus::Value{bus::StringList{"a1", "a2"}}},
  };
  for (const auto& row : expected) {
    const bus::Value* value = Find(dict, row.key);
    ASSERT_NE(value, nullptr) << row.key;
    EXPECT_EQ(*value, row.value) << row.key;
  }
  // Without a release none of them is sent, not even empty.
  const bus::Dict plainProperties = bus::PlayerProperties(Playing(3, 0));
  const bus::Value* plain = Find(plainProperties, "Metadata");
  EXPECT_EQ(
      Keys(std::get<bus::Dict>(plain->data)),
      (std::vector<std::string>{"mpris:length", "mpris:trackid", "xesam:title", "xesam:trackNumber", "xesam:url"}));
}

TEST(MprisProperties, SignaturesOfTheValues) {
  EXPECT_EQ(bus::SignatureOf(bus::Value{std::int64_t{5}}), "x");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::ObjectPath{"/a"}}), "o");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::StringList{"cdda"}}), "as");
  EXPECT_EQ(bus::SignatureOf(bus::Value{bus::Dict{}}), "a{sv}");
}

}  // namespace
