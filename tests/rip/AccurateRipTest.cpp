#include "rip/AccurateRip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using rip::DiscId;
using rip::TrackChecksums;
using rip::TrackEdges;

// The sum of the multipliers lo..hi, as the checksum's 32 bits keep it.
std::uint32_t MultiplierSum(std::uint64_t lo, std::uint64_t hi) {
  return hi < lo ? 0 : static_cast<std::uint32_t>((lo + hi) * (hi - lo + 1) / 2);
}

// A track whose every sample is `value` has checksums of closed form: version
// 1 is value times the sum of the counted multipliers. For the sample
// 0xffffffff each product m * (2^32 - 1) splits into the high word m - 1 and
// the low word 2^32 - m, which version 2 adds to 2^32 - 1 a sample.
TEST(AccurateRipChecksums, ConstantTracksHaveTheirClosedForm) {
  struct Case {
    const char* name;
    std::size_t length;
    TrackEdges edges;
    std::uint64_t lo, hi;  // the counted multipliers
  };
  const Case cases[] = {
      {"middle track", 10000, {false, false}, 1, 10000},
      {"first track skips 2,939 samples", 10000, {true, false}, 2940, 10000},
      {"last track skips 2,940 samples", 10000, {false, true}, 1, 7060},
      {"only track skips both", 10000, {true, true}, 2940, 7060},
      {"first track shorter than its edge", 2000, {true, false}, 1, 0},
      {"only track shorter than its edges", 5000, {true, true}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t multipliers = MultiplierSum(c.lo, c.hi);
    const std::uint32_t counted = c.hi < c.lo ? 0 : static_cast<std::uint32_t>(c.hi - c.lo + 1);
    const std::vector<std::uint32_t> small(c.length, 3);
    EXPECT_EQ(rip::ChecksumsOf(small, c.edges), (TrackChecksums{3 * multipliers, 3 * multipliers}));
    const std::vector<std::uint32_t> full(c.length, 0xffffffffU);
    EXPECT_EQ(rip::ChecksumsOf(full, c.edges), (TrackChecksums{0U - multipliers, 0U - counted}));
  }
}

// Samples are little-endian words with the left channel low.
TEST(AccurateRipChecksums, SamplesAreLittleEndianLeftLow) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xff, 0xfe, 0xfd};
  EXPECT_EQ(rip::SamplesOf(bytes), (std::vector<std::uint32_t>{0x04030201U}));
}

// The sliding checksums equal the checksum computed afresh at every offset,
// for each kind of track and across the wrap of 32 bits.
TEST(AccurateRipChecksums, SlidingOffsetsEqualFreshChecksums) {
  std::mt19937 random(24);
  const std::size_t margin = 700;
  for (const TrackEdges edges :
       {TrackEdges{false, false}, TrackEdges{true, false}, TrackEdges{false, true}, TrackEdges{true, true}}) {
    SCOPED_TRACE(std::to_string(edges.first) + std::to_string(edges.last));
    std::vector<std::uint32_t> padded(8000 + 2 * margin);
    for (std::uint32_t& sample : padded) sample = random();
    const std::vector<std::uint32_t> sliding = rip::V1AtOffsets(padded, margin, edges);
    ASSERT_EQ(sliding.size(), 2 * margin + 1);
    for (std::size_t i = 0; i < sliding.size(); ++i) {
      const std::span<const std::uint32_t> track(padded.data() + i, 8000);
      ASSERT_EQ(sliding[i], rip::ChecksumsOf(track, edges).v1) << "offset " << static_cast<int>(i - margin);
    }
  }
}

win::mci::DiscIdentity Disc(const std::vector<std::int32_t>& sectors, const std::vector<bool>& audio,
                            std::int32_t leadout) {
  win::mci::DiscIdentity disc;
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    disc.tracks.push_back({static_cast<int>(i + 1), sectors[i], audio[i]});
  }
  disc.leadoutSector = leadout;
  return disc;
}

// Published identifiers of real discs: an Enhanced CD (ten audio tracks, a
// data session) whose identifiers need the true lead-out and count the data
// track in the CDDB part, and a Mixed Mode disc whose data track comes first.
TEST(AccurateRipDiscIds, PublishedDiscsGiveTheirPublishedIds) {
  struct Case {
    const char* name;
    win::mci::DiscIdentity disc;
    const char* id;
  };
  std::vector<std::int32_t> mixed = {0,      66578,  76352,  85813,  93610,  103898, 115916, 124593, 134056, 142766,
                                     151702, 160570, 169275, 178581, 188309, 196561, 206204, 214695, 223536, 225596,
                                     226234, 232518, 239297, 239781, 244839, 254114, 259916, 261072, 261524};
  std::vector<bool> mixedAudio(mixed.size(), true);
  mixedAudio[0] = false;
  const Case cases[] = {
      {"enhanced",
       Disc({0, 12617, 40337, 63075, 93260, 117965, 151715, 184190, 215110, 247305, 281585},
            {true, true, true, true, true, true, true, true, true, true, false}, 333651),
       "010-00164419-00b9f6e2-9e11600b"},
      {"mixed mode", Disc(mixed, mixedAudio, 261826), "028-00517a54-05a845d2-af0da31d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DiscId> id = rip::DiscIdOf(c.disc);
    ASSERT_TRUE(id);
    EXPECT_EQ(rip::DiscIdText(*id), c.id);
  }
}

TEST(AccurateRipDiscIds, TablesThatCannotBeADiscHaveNoId) {
  EXPECT_FALSE(rip::DiscIdOf(Disc({}, {}, 100)));
  EXPECT_FALSE(rip::DiscIdOf(Disc({0}, {false}, 100)));
  EXPECT_FALSE(rip::DiscIdOf(Disc({0, 500, 400}, {true, true, true}, 900)));
  EXPECT_FALSE(rip::DiscIdOf(Disc({0, 500}, {true, true}, 500)));
  EXPECT_FALSE(rip::DiscIdOf(Disc(std::vector<std::int32_t>(100, 0), std::vector<bool>(100, true), 9)));
}

TEST(AccurateRipDiscIds, EntryUrlTakesTheLastDigitsOfId1FromTheEnd) {
  const DiscId id{3, 0x0001b4c5U, 0x0004d2a1U, 0x1a02b803U};
  EXPECT_EQ(rip::EntryUrl("http://www.accuraterip.com/", id),
            "http://www.accuraterip.com/accuraterip/5/c/4/dBAR-003-0001b4c5-0004d2a1-1a02b803.bin");
}

std::vector<std::uint8_t> EntryBytes(const DiscId& id, const std::vector<rip::EntryTrack>& tracks) {
  std::vector<std::uint8_t> bytes;
  const auto le32 = [&bytes](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  bytes.push_back(static_cast<std::uint8_t>(tracks.size()));
  le32(id.id1);
  le32(id.id2);
  le32(id.cddb);
  for (const rip::EntryTrack& track : tracks) {
    bytes.push_back(track.confidence);
    le32(track.checksum);
    le32(track.frame450);
  }
  return bytes;
}

TEST(AccurateRipEntry, ReadsPressingsAndRefusesCutOnes) {
  const DiscId id{2, 0x11223344U, 0x55667788U, 0x99aabb02U};
  std::vector<std::uint8_t> bytes = EntryBytes(id, {{7, 0xa1a2a3a4U, 0xb1b2b3b4U}, {2, 0xc1c2c3c4U, 0}});
  const std::vector<std::uint8_t> second = EntryBytes(id, {{1, 5, 6}, {0, 0, 0}});
  bytes.insert(bytes.end(), second.begin(), second.end());
  std::string why;
  const auto entry = rip::ReadEntry(bytes, why);
  ASSERT_TRUE(entry) << why;
  ASSERT_EQ(entry->size(), 2U);
  EXPECT_EQ((*entry)[0].disc, id);
  EXPECT_EQ((*entry)[0].tracks[0].checksum, 0xa1a2a3a4U);
  EXPECT_EQ((*entry)[0].tracks[0].frame450, 0xb1b2b3b4U);
  EXPECT_EQ((*entry)[1].tracks[0].confidence, 1);
  for (std::size_t cut : {std::size_t{1}, std::size_t{9}, bytes.size()}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(rip::ReadEntry(std::span(bytes).first(bytes.size() - cut), why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(AccurateRipEntry, TracksMatchEachVersionApart) {
  const DiscId id{2, 1, 2, 3};
  const DiscId other{2, 1, 2, 4};
  std::string why;
  std::vector<std::uint8_t> bytes = EntryBytes(id, {{9, 0x100, 0}, {4, 0x200, 0}});
  for (const auto& more : {EntryBytes(id, {{12, 0x101, 0}, {0, 0x201, 0}}), EntryBytes(id, {{3, 0x101, 0}}),
                           EntryBytes(other, {{50, 0x300, 0}, {50, 0x300, 0}})}) {
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  const auto entry = rip::ReadEntry(bytes, why);
  ASSERT_TRUE(entry) << why;
  struct Case {
    const char* name;
    std::size_t index;
    TrackChecksums sums;
    rip::MatchResult result;
    std::optional<int> v1, v2;
  };
  const Case cases[] = {
      {"v1 matched", 0, {0x100, 0x999}, rip::MatchResult::Matched, 9, std::nullopt},
      {"v2 matched, highest confidence", 0, {0x998, 0x101}, rip::MatchResult::Matched, std::nullopt, 12},
      {"both", 0, {0x100, 0x101}, rip::MatchResult::Matched, 9, 12},
      {"nothing matches", 1, {0x202, 0x203}, rip::MatchResult::NotMatched, std::nullopt, std::nullopt},
      {"an unsubmitted checksum is no match",
       1,
       {0x201, 0x201},
       rip::MatchResult::NotMatched,
       std::nullopt,
       std::nullopt},
      {"another disc's pressing does not count",
       1,
       {0x300, 0x300},
       rip::MatchResult::NotMatched,
       std::nullopt,
       std::nullopt},
      {"beyond the entry's tracks", 2, {0x100, 0x100}, rip::MatchResult::NotInDatabase, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rip::TrackMatch match = rip::MatchTrack(*entry, id, c.index, c.sums);
    EXPECT_EQ(match.result, c.result);
    EXPECT_EQ(match.v1Confidence, c.v1);
    EXPECT_EQ(match.v2Confidence, c.v2);
  }
}

TEST(AccurateRipOffset, FindsTheOffsetWhereMostTracksMatch) {
  const DiscId id{3, 1, 2, 3};
  std::string why;
  const auto entry = rip::ReadEntry(EntryBytes(id, {{5, 111, 0}, {5, 222, 0}, {5, 333, 0}}), why);
  ASSERT_TRUE(entry);
  const std::size_t offsets = 2 * rip::kMaxOffsetSearch + 1;
  std::vector<std::vector<std::uint32_t>> v1(3, std::vector<std::uint32_t>(offsets, 7));
  const auto at = [](int offset) { return static_cast<std::size_t>(offset + rip::kMaxOffsetSearch); };
  v1[0][at(-30)] = 111;  // one track alone at -30
  v1[0][at(48)] = 111;
  v1[2][at(48)] = 333;  // two at +48
  v1[1][at(-48)] = 222;
  v1[2][at(-48)] = 333;  // and two at -48: the tie goes to the lower
  const auto found = rip::FindOffset(*entry, id, v1);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->offset, -48);
  EXPECT_EQ(found->matchedTracks, (std::vector<int>{2, 3}));
  EXPECT_FALSE(
      rip::FindOffset(*entry, id, std::vector<std::vector<std::uint32_t>>(3, std::vector<std::uint32_t>(offsets, 7))));
}

}  // namespace
