#include "rip/ImageCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/cdio/TestImage.h"

namespace {

namespace fs = std::filesystem;

TEST(ImageCheck, KeptAnswersStandOnlyForTheSameImage) {
  const rip::ImageStamp stamp{"/m/disc.cue", 1234, 99};
  const std::string text = rip::CheckedText(stamp, {true, false, true});
  EXPECT_EQ(rip::ReadChecked(text, stamp), (std::vector<bool>{true, false, true}));
  struct Case {
    const char* name;
    std::string text;
    rip::ImageStamp stamp;
  };
  const Case refused[] = {
      {"another path", text, {"/m/other.cue", 1234, 99}},
      {"another size", text, {"/m/disc.cue", 1235, 99}},
      {"changed since", text, {"/m/disc.cue", 1234, 100}},
      {"cut short", text.substr(0, text.size() - 6), stamp},
      {"not a track list", "/m/disc.cue\n1234\n99\n1x1\n", stamp},
      {"empty", "", stamp},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(rip::ReadChecked(c.text, c.stamp).empty());
  }
}

class ImageCheckRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("rip-check-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "cache");
    image_ = cdiotest::WriteTestImage(folder_, "disc", {6000, 4500});
  }
  void TearDown() override { fs::remove_all(folder_); }
  rip::EntryRequest Request() const {
    // Nothing listens there: an answer can only come from the cache.
    return {"http://127.0.0.1:9", (folder_ / "cache").string() + "/", "", 2, nullptr};
  }
  fs::path folder_;
  cdiotest::TestImage image_;
};

// A kept answer for this very image is taken without asking the service.
TEST_F(ImageCheckRun, TakesTheKeptAnswerForItsImage) {
  // 2 tracks at sectors 0 and 6000, lead-out 10500.
  const win::mci::DiscIdentity disc{{{1, 0, true}, {2, 6000, true}}, 10500, std::nullopt};
  const std::string id = rip::DiscIdText(*rip::DiscIdOf(disc));
  const rip::ImageStamp stamp{fs::absolute(image_.cue).string(), fs::file_size(image_.cue),
                              static_cast<long long>(fs::last_write_time(image_.cue).time_since_epoch().count())};
  std::ofstream(folder_ / "cache" / ("checked-" + id)) << rip::CheckedText(stamp, {false, true});
  rip::ImageCheck check(image_.cue.string(), Request());
  while (!check.Ended()) std::this_thread::yield();
  EXPECT_EQ(check.Verified(), (std::vector<bool>{false, true}));
}

// Without a service that answers, nothing is verified and nothing is kept;
// a check given up at once ends as well.
TEST_F(ImageCheckRun, NoAnswerVerifiesNothing) {
  {
    rip::ImageCheck check(image_.cue.string(), Request());
    while (!check.Ended()) std::this_thread::yield();
    EXPECT_TRUE(check.Verified().empty() || check.Verified() == (std::vector<bool>{false, false}));
  }
  EXPECT_TRUE(fs::is_empty(folder_ / "cache"));
  rip::ImageCheck abandoned(image_.cue.string(), Request());
}

}  // namespace
