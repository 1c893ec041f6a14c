#include "apps/vantr/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace {

TEST(CommandLine, OneSourceAsAPathOrAUriAndNothingElse) {
  testsupport::TempDirectory directory;
  const std::string dashed = (directory.Path() / "-odd.cue").string();
  std::ofstream(dashed) << "";
  struct Case {
    std::vector<const char*> arguments;
    bool valid;
    std::optional<std::string> source;
  };
  const Case cases[] = {
      {{}, true, std::nullopt},
      {{"album.cue"}, true, "album.cue"},
      {{"/dev/sr0"}, true, "/dev/sr0"},
      {{"file:///music/My%20Album.cue"}, true, "/music/My Album.cue"},
      {{"cdda://sr0/"}, true, "/dev/sr0"},
      {{"cdda://"}, true, ""},
      {{dashed.c_str()}, true, dashed},
      {{"http://example.org/a.cue"}, false, std::nullopt},
      {{"--help"}, false, std::nullopt},
      {{""}, false, std::nullopt},
      {{"a.cue", "b.cue"}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"vantr"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(line.valid, c.valid) << name;
    EXPECT_EQ(line.source, c.source) << name;
    EXPECT_EQ(line.why.empty(), c.valid) << name;
  }
}

}  // namespace
