// The disc IDs against values worked out by hand from the two databases'
// published rules (SHA-1 of the table for MusicBrainz, the digit sums for
// CDDB), not by libdiscid.
#include <gtest/gtest.h>

#include "names/DiscIds.h"
#include "platform/mci/drivers/sim/SimDrive.h"

namespace {

using win::mci::DiscIdentity;

// Addresses as a drive gives them: without the 150 sectors of the lead-in.
DiscIdentity Disc(std::vector<std::int32_t> offsets, std::int32_t leadout, std::vector<bool> audio = {}) {
  DiscIdentity disc;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    disc.tracks.push_back({static_cast<int>(i + 1), offsets[i] - 150, i >= audio.size() || audio[i]});
  }
  disc.leadoutSector = leadout - 150;
  return disc;
}

TEST(DiscIds, AreThoseTheDatabasesDefine) {
  struct Case {
    const char* name;
    DiscIdentity disc;
    const char* musicbrainz;
    const char* cddb;
    const char* toc;
  };
  const Case cases[] = {
      {"the MusicBrainz documentation's example", Disc({150, 15363, 32314, 46592, 63414, 80489}, 95462),
       "49HHV7Eb8UKF3aQiNmu1GR8vKTY-", "3404f606", "1 6 95462 150 15363 32314 46592 63414 80489"},
      {"a simulated disc of 3:00, 4:00 and 2:30",
       win::mci::IdentityOf({{180 * 75, 240 * 75, 150 * 75}, std::nullopt}, std::nullopt),
       "KTV2L6kgTp6FfQgKSjmSJoEZWq8-", "15023a03", "1 3 42900 150 13650 31650"},
      // The data track of the second session: left out of the MusicBrainz ID,
      // whose lead-out is 11400 sectors before it; kept in the CDDB ID.
      {"an Enhanced CD", Disc({150, 15363, 32314, 60000}, 80000, {true, true, true, false}),
       "8sHgimqJSe3d3ZVOJIce4K_O.go-", "17042804", "1 3 48600 150 15363 32314"},
  };
  for (const Case& c : cases) {
    const std::optional<names::DiscIds> ids = names::ComputeDiscIds(c.disc);
    ASSERT_TRUE(ids) << c.name;
    EXPECT_EQ(ids->musicbrainz, c.musicbrainz) << c.name;
    EXPECT_EQ(ids->cddb, c.cddb) << c.name;
    EXPECT_EQ(ids->musicbrainzToc, c.toc) << c.name;
  }
}

TEST(DiscIds, RefuseWhatCannotBeADisc) {
  const DiscIdentity cases[] = {
      DiscIdentity{},             // no track
      Disc({150, 15363}, 10000),  // lead-out before the last track
      Disc({15363, 150}, 95462),  // tracks out of order
  };
  for (const DiscIdentity& disc : cases) EXPECT_FALSE(names::ComputeDiscIds(disc)) << disc.tracks.size();
}

}  // namespace
