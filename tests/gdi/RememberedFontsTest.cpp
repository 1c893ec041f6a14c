// The answers of fontconfig kept from the last run: used while nothing that
// fontconfig reads has changed, asked again as soon as anything has.
#include "platform/gdi/RememberedFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/dynload/SharedLibrary.h"
#include "platform/gdi/FontConfig.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempDirectory.h"

namespace gdi = win::gdi;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

namespace {

// The tests compare this path as text with the answer that comes back, so a match shows that the
// answer was the remembered one.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Answers as a run would have kept them, watching a configuration file, a
// font folder and a place of the user's configuration that did not exist.
gdi::RememberedFonts Kept(const TempDirectory& where) {
  // The two existing paths are made before their states are taken below, because making them later
  // would itself count as a change.
  WriteBytes(where / "fonts.conf", "<fontconfig/>");
  std::filesystem::create_directory(where / "fonts");
  gdi::RememberedFonts remembered;
  // The state of user.conf is recorded while the file is absent, so creating it later makes the
  // answers stale just as an edit does.
  for (const std::string& path : {where / "fonts.conf", where / "fonts", where / "user.conf"}) {
    remembered.watched.emplace_back(path, gdi::StateOf(path));
  }
  // The environment is kept beside the file states, so answers can go stale although no watched
  // file was touched, as the locale test shows.
  remembered.environment = gdi::CurrentFontEnvironment();
  // The key holds 80 where callers ask for weight 400: FindInstalledFont("DejaVu Sans", 400,
  // false) is expected to find this entry.
  remembered.answers[{"DejaVu Sans", 80, false}] = gdi::FontLocation{kSans, 0, "DejaVu Sans"};
  // An empty answer records that the family was looked for and not found, which differs from a key
  // that is absent.
  remembered.answers[{"No Such Family", 200, true}] = std::nullopt;
  return remembered;
}

TEST(RememberedFonts, AnswersComeBackWhileNothingChanged) {
  TempDirectory where;
  // The directory must still exist here, since reading compares the recorded states with the files
  // as they are now.
  const std::optional<gdi::RememberedFonts> read = gdi::ReadRememberedFonts(gdi::WriteRememberedFonts(Kept(where)));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->answers.size(), 2u);
  const auto& sans = read->answers.at({"DejaVu Sans", 80, false});
  ASSERT_TRUE(sans.has_value());
  EXPECT_EQ(sans->path, kSans);
  EXPECT_EQ(sans->family, "DejaVu Sans");
  // at() throws on an absent key, so this passes only if the failed look-up itself survived the
  // round trip.
  EXPECT_FALSE(read->answers.at({"No Such Family", 200, true}).has_value());
}

TEST(RememberedFonts, AnyChangeOrDamageMakesThemStale) {
  struct Case {
    const char* what;
    // A case changes either the watched files in the directory or the kept text, and leaves the
    // other alone.
    std::function<void(const TempDirectory&, std::string&)> change;
  };
  const Case cases[] = {
      {"a font installed in a watched folder",
       [](const TempDirectory& where, std::string&) {
         WriteBytes(where / "fonts/New.ttf", "x");
         // The new file may land within the same clock tick as the recorded state, so the folder's
         // time is moved five seconds ahead to make the change certain to show.
         std::filesystem::last_write_time(where / "fonts",
                                          std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
       }},
      {"a configuration file edited",
       [](const TempDirectory& where, std::string&) { WriteBytes(where / "fonts.conf", "<fontconfig></fontconfig>"); }},
      {"a user's configuration made",
       [](const TempDirectory& where, std::string&) { WriteBytes(where / "user.conf", "<fontconfig/>"); }},
      {"a configuration file removed",
       [](const TempDirectory& where, std::string&) { std::filesystem::remove(where / "fonts.conf"); }},
      {"the file cut short", [](const TempDirectory&, std::string& text) { text.resize(text.size() - 4); }},
      {"another version", [](const TempDirectory&, std::string& text) { text[text.find('1')] = '2'; }},
      {"a line of no kind", [](const TempDirectory&, std::string& text) { text.insert(text.find("font\t"), "x\n"); }},
      {"a weight that is no number",
       [](const TempDirectory&, std::string& text) { text.replace(text.find("\t80\t"), 4, "\tab\t"); }},
      {"lines after the end", [](const TempDirectory&, std::string& text) { text += "none\tA\t80\t0\n"; }},
      {"an empty file", [](const TempDirectory&, std::string& text) { text.clear(); }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh directory, so a change made by one cannot make the answers of the
    // next stale.
    TempDirectory where;
    // The text is written before the change, so it carries the states from before it.
    std::string text = gdi::WriteRememberedFonts(Kept(where));
    c.change(where, text);
    EXPECT_FALSE(gdi::ReadRememberedFonts(text).has_value()) << c.what;
  }
}

TEST(RememberedFonts, AnotherLocaleMakesThemStale) {
  TempDirectory where;
  const std::string text = gdi::WriteRememberedFonts(Kept(where));
  // The locale changes only after the text was written, so the recorded environment and the
  // current one differ while the watched files stay the same.
  const testsupport::ScopedLocale locale("de_DE.UTF-8");
  EXPECT_FALSE(gdi::ReadRememberedFonts(text).has_value());
}

// In a process of its own (each test is), so that nothing before has loaded
// fontconfig.
TEST(RememberedFonts, TheRememberedAnswerNeedsNoFontconfigAndANewQuestionIsKeptBesideIt) {
  TempDirectory where;
  const std::string file = where / "cache/fonts";
  std::filesystem::create_directory(where / "cache");
  WriteBytes(file, gdi::WriteRememberedFonts(Kept(where)));
  // This names the file of kept answers and has to come before the first FindInstalledFont.
  gdi::PrepareInstalledFonts(file);

  const std::optional<gdi::FontLocation> sans = gdi::FindInstalledFont("DejaVu Sans", 400, false);
  ASSERT_TRUE(sans.has_value());
  EXPECT_EQ(sans->path, kSans);
  // This has to be checked before the serif question below, which does load the library.
  EXPECT_FALSE(dynload::IsMapped("libfontconfig.so.1"));

  // No answer for this family was kept, so fontconfig has to be asked.
  const std::optional<gdi::FontLocation> serif = gdi::FindInstalledFont("DejaVu Serif", 400, false);
  ASSERT_TRUE(serif.has_value());
  EXPECT_TRUE(dynload::IsMapped("libfontconfig.so.1"));
  const std::optional<gdi::RememberedFonts> now = gdi::ReadRememberedFonts(ReadBytes(file));
  ASSERT_TRUE(now.has_value());
  // The two kept answers, the empty one included, plus the new one make three.
  EXPECT_EQ(now->answers.size(), 3u);
  ASSERT_TRUE(now->answers.at({"DejaVu Serif", 80, false}).has_value());
  EXPECT_EQ(now->answers.at({"DejaVu Serif", 80, false})->path, serif->path);
}

// A first run, or one after a change: fontconfig answers and its answers,
// with the state of what it read, are kept for the next.
TEST(RememberedFonts, AStaleFileIsAnsweredByFontconfigAndReplaced) {
  TempDirectory where;
  const std::string file = where / "fonts";
  // The text holds no font line, so the answer found below cannot have come from it.
  WriteBytes(file, "vantor-cd remembered fonts 1\nwatch\t/nowhere\t1 1\nend\n");
  gdi::PrepareInstalledFonts(file);
  const std::optional<gdi::FontLocation> sans = gdi::FindInstalledFont("DejaVu Sans", 400, false);
  ASSERT_TRUE(sans.has_value());
  EXPECT_TRUE(dynload::IsMapped("libfontconfig.so.1"));
  const std::optional<gdi::RememberedFonts> now = gdi::ReadRememberedFonts(ReadBytes(file));
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->answers.at({"DejaVu Sans", 80, false})->path, sans->path);
  bool watchesConfiguration = false;
  // Where the system keeps its fonts.conf varies, so one watched path with that ending is enough.
  for (const auto& [path, state] : now->watched) watchesConfiguration |= path.ends_with("fonts.conf");
  EXPECT_TRUE(watchesConfiguration);
}

}  // namespace
