#include "platform/base/SourceUri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SourceUri, FileAndCddaUrisNameSourcesAndEverythingElseIsRefused) {
  struct Case {
    const char* uri;
    std::optional<std::string> source;  // nullopt: refused
  };
  const Case cases[] = {
      {"file:///home/ann/album.cue", "/home/ann/album.cue"},
      {"file://localhost/home/ann/album.cue", "/home/ann/album.cue"},
      {"FILE://LocalHost/a.cue", "/a.cue"},
      {"file:/home/ann/album.cue", "/home/ann/album.cue"},
      {"file:///music/Caf%C3%A9%20Noir/disc%231.cue", "/music/Caf\xC3\xA9 Noir/disc#1.cue"},
      {"file:///a%2fb.cue", "/a/b.cue"},
      {"file:///%41%62", "/Ab"},
      {"file://server/share/album.cue", std::nullopt},
      {"file://localhost.evil/a.cue", std::nullopt},
      {"file:///a%2", std::nullopt},
      {"file:///a%zz.cue", std::nullopt},
      {"file:///a%00.cue", std::nullopt},
      {"file:///a.cue?x=1", std::nullopt},
      {"file:///a.cue#frag", std::nullopt},
      {"file://localhost", std::nullopt},
      {"file:relative.cue", std::nullopt},
      {"cdda://", ""},
      {"cdda:///", ""},
      {"cdda://sr0", "/dev/sr0"},
      {"cdda://sr1/", "/dev/sr1"},
      {"cdda://sr0/Track%201.wav", "/dev/sr0"},
      {"cdda:///dev/sr0", "/dev/sr0"},
      {"cdda://..", std::nullopt},
      {"cdda://sr0%2F..", std::nullopt},
      {"cdda:sr0", std::nullopt},
      {"http://example.org/album.cue", std::nullopt},
      {"smb://server/album.cue", std::nullopt},
      {"/home/ann/album.cue", std::nullopt},
      {"c:\\music\\album.cue", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<std::string> source = base::SourceFromUri(c.uri, why);
    EXPECT_EQ(source, c.source) << c.uri;
    EXPECT_EQ(why.empty(), c.source.has_value()) << c.uri << ": " << why;
  }
}

TEST(SourceUri, ANulInsideTheUriIsRefusedRatherThanCuttingThePathShort) {
  // Found by fuzzing: C calls would open "/a.cue" for this path.
  const std::string uri("file:///a.cue\0.flac", 19);
  std::string why;
  EXPECT_EQ(base::SourceFromUri(uri, why), std::nullopt);
  EXPECT_FALSE(why.empty());
}

TEST(SourceUri, APathGoesThereAndBackThroughItsFileUri) {
  const std::string paths[] = {"/home/ann/album.cue", "/music/Caf\xC3\xA9 Noir/disc #1 (100%).cue",
                               "/a?b#c;d=e&f+g.cue", "/\x01\xFF~_-."};
  for (const std::string& path : paths) {
    const std::string uri = base::FileUri(path);
    EXPECT_EQ(uri.find_first_of(" ?#", 7), std::string::npos) << uri;
    std::string why;
    EXPECT_EQ(base::SourceFromUri(uri, why), path) << uri << ": " << why;
  }
  EXPECT_EQ(base::FileUri("/a b.cue"), "file:///a%20b.cue");
  EXPECT_EQ(base::UriOfSource(""), "cdda://");
  EXPECT_EQ(base::UriOfSource("/dev/sr0"), "file:///dev/sr0");
}

TEST(SourceUri, ASchemeNeedsTwoCharactersAndAColon) {
  EXPECT_TRUE(base::LooksLikeUri("file:///a"));
  EXPECT_TRUE(base::LooksLikeUri("cdda://"));
  EXPECT_TRUE(base::LooksLikeUri("x-y+z.w:rest"));
  EXPECT_FALSE(base::LooksLikeUri("c:\\a.cue"));
  EXPECT_FALSE(base::LooksLikeUri("/home/a:b.cue"));
  EXPECT_FALSE(base::LooksLikeUri("album.cue"));
  EXPECT_FALSE(base::LooksLikeUri("1abc:x"));
}

}  // namespace
