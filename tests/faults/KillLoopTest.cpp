// The process that saves is killed (SIGKILL) at a random point, a thousand
// times over: after every kill the saved file is the whole old file or the
// whole new one, and nothing saved before is lost.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "library/DiscLibrary.h"
#include "platform/kernel/Profile.h"
#include "platform/kernel/ProfileText.h"
#include "tests/faults/FaultDiscs.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

constexpr int kills = 1000;

bool SameRecord(const DiscRecord& a, const DiscRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether `records` are discs 0 to N-1 in order, each whole.
bool NumberedFromZero(const std::vector<DiscRecord>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!SameRecord(records[i], faults::NumberedDisc(static_cast<int>(i)))) return false;
  }
  return true;
}

// The span after the saver's first save began in which the kills land: about
// three saves long, so that most kills come in the middle of a save. A save
// here takes as long as one in the saver, which is built the same way.
template <typename Save>
long KillWindow(Save save) {
  constexpr int saves = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < saves; ++n) save(n);
  const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  return std::max<long>(200, static_cast<long>(spent.count()) * 3 / saves);
}

// The kill delays: uniform over the window, which widens when a busy machine
// makes the saver slower than the measured saves, so that saves still get
// completed between the kills.
class KillDelays {
 public:
  explicit KillDelays(long window) : window_(window) {}
  long Next() { return std::uniform_int_distribution<long>(1, window_)(random_); }
  // After every 50 kills: widens the window when they saw fewer than 10 saves.
  void Saw(int kill, std::size_t completedSaves) {
    if (kill % 50 != 49) return;
    if (completedSaves - savesBefore_ < 10) window_ *= 2;
    savesBefore_ = completedSaves;
  }

 private:
  long window_;
  std::mt19937 random_{11};
  std::size_t savesBefore_ = 0;
};

// Kills the saver `kills` times in the middle of library saves made in `mode`
// ("library": the backup a link of the old library; "library-by-copy": a
// copy, as where the file system has no hard links).
void KillLibrarySaves(const std::string& mode, int kills) {
  TempDirectory dir;
  const std::string library = dir / libraryFileName;
  const std::string backup = dir / backupFileName;
  // Measured with links; a window too short for copies widens as it goes.
  const long window =
      KillWindow([&](int n) { ASSERT_TRUE(SaveLibrary(dir.Dir(), faults::NumberedDisc(n)).status.Ok()); });
  std::size_t previous = 5;
  ASSERT_EQ(faults::WholeLibrary(library)->size(), previous);

  KillDelays delays(window);
  int killedMidSave = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const int status = faults::Run({VANTR_FAULT_SAVER, mode, dir.Dir(), std::to_string(delays.Next())});
    ASSERT_TRUE(faults::Killed(status)) << "kill " << kill << ": the saver ended by itself, status " << status;
    // The tool's check reads with the same reader as below; it runs now and
    // then, since starting it costs more than the save that it checks.
    if (kill % 10 == 0) {
      ASSERT_TRUE(faults::ExitedWith(faults::Run({VANTR_LIBRARY_TOOL, "check", library}), 0)) << "kill " << kill;
    }
    const auto records = faults::WholeLibrary(library);
    ASSERT_TRUE(records) << "kill " << kill;
    ASSERT_GE(records->size(), previous) << "kill " << kill << ": records were lost";
    ASSERT_TRUE(NumberedFromZero(*records)) << "kill " << kill << ": a record differs from the one saved";
    // The backup is the library before the last save that was completed, or
    // already the library itself when the kill came between the two renames.
    const auto older = faults::WholeLibrary(backup);
    ASSERT_TRUE(older) << "kill " << kill;
    ASSERT_TRUE(older->size() + 1 == records->size() || older->size() == records->size()) << "kill " << kill;
    ASSERT_TRUE(NumberedFromZero(*older)) << "kill " << kill;
    previous = records->size();
    delays.Saw(kill, previous);

    // A save cut short leaves its unfinished files beside the library; they
    // are not the library and nothing reads them.
    const int leftovers = faults::RemoveAllBut(dir.Dir(), {libraryFileName, backupFileName});
    ASSERT_LE(leftovers, 2) << "kill " << kill;
    if (leftovers > 0) ++killedMidSave;
  }
  // The kills did land inside saves, and saves were completed between them.
  EXPECT_GT(killedMidSave, kills / 10);
  EXPECT_GT(previous, 5u + kills / 10);
}

TEST(KillLoop, TheLibraryIsTheWholeOldOrTheWholeNewOneAfterEveryKill) { KillLibrarySaves("library", kills); }

// The copy is the older way, kept where links fail; fewer kills prove it.
TEST(KillLoop, WithTheBackupCopiedTheLibraryIsStillWholeAfterEveryKill) {
  KillLibrarySaves("library-by-copy", kills / 4);
}

TEST(KillLoop, TheSettingsFileIsTheWholeOldOrTheWholeNewOneAfterEveryKill) {
  TempDirectory dir;
  const std::string file = dir / "vantr.ini";
  const std::string original =
      "; kept as it is\r\n"
      "[General]\r\n"
      "Welcomed=1\r\n"
      "  Saves = 0 \r\n"
      "Gamma=35\r\n"
      "\r\n"
      "[Other]\r\n"
      "Saves=elsewhere\r\n"
      "a line without an equals sign\r\n";
  WriteBytes(file, original);
  const long window = KillWindow([&](int n) {
    const std::string value = std::to_string(n + 1);
    ASSERT_TRUE(
        win::WritePrivateProfileString(faults::counterSection, faults::counterKey, value.c_str(), file.c_str()));
  });
  // The text after every write from the last one checked on: each write
  // changes the counter's line alone, so the file must be exactly that.
  std::string expected = original;
  unsigned saved = 0;
  const auto advanceTo = [&](unsigned value) {
    for (; saved < value; ++saved) {
      expected =
          win::SetProfileValue(expected, faults::counterSection, faults::counterKey, std::to_string(saved + 1).c_str());
    }
  };
  advanceTo(5);
  ASSERT_EQ(ReadBytes(file), expected);

  KillDelays delays(window);
  int killedMidSave = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const int status = faults::Run({VANTR_FAULT_SAVER, "profile", file, std::to_string(delays.Next())});
    ASSERT_TRUE(faults::Killed(status)) << "kill " << kill << ": the saver ended by itself, status " << status;
    const std::string text = ReadBytes(file);
    const auto value = win::FindProfileValue(text, faults::counterSection, faults::counterKey);
    ASSERT_TRUE(value) << "kill " << kill << ": the counter is gone:\n" << text;
    const unsigned now = win::ProfileIntFromText(*value);
    ASSERT_GE(now, saved) << "kill " << kill;
    advanceTo(now);
    delays.Saw(kill, saved);
    ASSERT_EQ(text, expected) << "kill " << kill;
    const int leftovers = faults::RemoveAllBut(dir.Dir(), {"vantr.ini"});
    ASSERT_LE(leftovers, 1) << "kill " << kill;
    if (leftovers > 0) ++killedMidSave;
  }
  EXPECT_GT(killedMidSave, kills / 10);
  EXPECT_GT(saved, 5u + kills / 10);
}

}  // namespace
