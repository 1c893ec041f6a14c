// Front covers against a stand-in cover archive on 127.0.0.1: fetched and
// kept, none (404), too large, not a picture, redirects followed at most three
// times and to plain http only when the server itself is plain http; and the
// decoder of the pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "names/CoverArt.h"
#include "names/CoverLookup.h"
#include "names/CoverPicture.h"
#include "names/Http.h"
#include "names/MusicBrainz.h"
#include "platform/png/PngFile.h"
#include "tests/names/CoverSamples.h"
#include "tests/names/CoverServer.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kRelease = "0d9e4a4c-6c3b-4a2e-9a39-0c3c8e5a1f22";

std::string SmallJpeg() { return {std::begin(covertest::kSmallJpeg), std::end(covertest::kSmallJpeg)}; }

std::string FrontPath(const char* size = "500") { return std::string("/release/") + kRelease + "/front-" + size; }

class CoverArt : public ::testing::Test {
 protected:
  void Serve(const json& routes) {
    server = std::make_unique<covertest::CoverServer>(temporary.Path() / "server", routes);
    ASSERT_TRUE(server->Running());
    server->PutFile("cover.jpg", SmallJpeg());
    settings.coverArtServer = server->Address();
    settings.coverDirectory = temporary.Dir() + "covers/";
    settings.pacingFile.clear();  // nothing to pace against a local server
  }
  names::CoverAnswer Fetch() { return names::FetchCover(settings, kRelease, names::CoverSize::Large, nullptr); }
  // What the cover directory holds, names sorted.
  std::vector<std::string> Cached() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(settings.coverDirectory, error))
      found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

  testsupport::TempDirectory temporary;
  std::unique_ptr<covertest::CoverServer> server;
  names::LookupSettings settings;
};

TEST_F(CoverArt, AFetchedCoverIsKeptAndTheNextAskIsAnsweredFromTheCache) {
  Serve({{FrontPath(), {{"status", 307}, {"location", "/stored/cover.jpg"}}},
         {"/stored/cover.jpg", {{"status", 200}, {"file", "cover.jpg"}}}});
  const names::CoverAnswer first = Fetch();
  ASSERT_EQ(first.kind, names::CoverAnswer::Kind::Found) << first.why;
  EXPECT_EQ(first.file, settings.coverDirectory + kRelease + "-500.jpg");
  std::ifstream kept(first.file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), SmallJpeg());
  EXPECT_EQ(Cached(), std::vector<std::string>{std::string(kRelease) + "-500.jpg"});

  const names::CoverAnswer second = Fetch();
  EXPECT_EQ(second.kind, names::CoverAnswer::Kind::Found);
  EXPECT_EQ(second.file, first.file);
  EXPECT_EQ(server->Paths(), (std::vector<std::string>{FrontPath(), "/stored/cover.jpg"}));
}

TEST_F(CoverArt, WhatIsNotACoverIsNeitherTakenNorKept) {
  const std::string tooLarge = SmallJpeg() + std::string(names::kMaxCoverBytes, 'x');
  const struct {
    const char* name;
    json answer;
    std::string file;
    names::CoverAnswer::Kind kind;
  } cases[] = {
      {"no cover (404)", {{"status", 404}, {"body", "none"}}, "", names::CoverAnswer::Kind::None},
      {"larger than 2 MB", {{"status", 200}, {"file", "large.jpg"}}, tooLarge, names::CoverAnswer::Kind::Failed},
      {"not a picture", {{"status", 200}, {"body", "<html>busy</html>"}}, "", names::CoverAnswer::Kind::Failed},
      {"a damaged JPEG",
       {{"status", 200}, {"file", "cut.jpg"}},
       SmallJpeg().substr(0, 200),
       names::CoverAnswer::Kind::Failed},
      {"the server's error", {{"status", 500}, {"body", "oops"}}, "", names::CoverAnswer::Kind::Failed},
  };
  Serve(json::object());
  for (const auto& c : cases) {
    if (!c.file.empty()) server->PutFile(c.answer["file"], c.file);
    server->SetRoutes({{FrontPath(), c.answer}});
    const names::CoverAnswer answer = Fetch();
    EXPECT_EQ(answer.kind, c.kind) << c.name << ": " << answer.why;
    EXPECT_TRUE(answer.file.empty()) << c.name;
    EXPECT_TRUE(Cached().empty()) << c.name << ": left " << (Cached().empty() ? "" : Cached().front());
  }
}

TEST_F(CoverArt, RedirectsAreFollowedAtMostThreeTimes) {
  const struct {
    int redirects;
    names::CoverAnswer::Kind kind;
  } cases[] = {{3, names::CoverAnswer::Kind::Found}, {4, names::CoverAnswer::Kind::Failed}};
  Serve(json::object());
  for (const auto& c : cases) {
    fs::remove_all(settings.coverDirectory);
    json routes;
    std::string from = FrontPath();
    for (int hop = 1; hop <= c.redirects; ++hop) {
      const std::string to = "/hop" + std::to_string(hop);
      routes[from] = {{"status", 302}, {"location", to}};
      from = to;
    }
    routes[from] = {{"status", 200}, {"file", "cover.jpg"}};
    server->SetRoutes(routes);
    const names::CoverAnswer answer = Fetch();
    EXPECT_EQ(answer.kind, c.kind) << c.redirects << " redirects: " << answer.why;
  }
}

TEST_F(CoverArt, ARedirectToPlainHttpIsFollowedOnlyWhenAllowed) {
  Serve({{"/start", {{"status", 302}, {"location", "/stored/cover.jpg"}}},
         {"/stored/cover.jpg", {{"status", 200}, {"file", "cover.jpg"}}}});
  for (const bool allowed : {false, true}) {
    names::HttpRequest request;
    request.url = server->Address() + "/start";
    request.userAgent = names::UserAgent();
    request.maxRedirects = names::kMaxCoverRedirects;
    request.redirectToHttp = allowed;
    const names::HttpAnswer answer = names::HttpGet(request);
    EXPECT_EQ(answer.transported, allowed) << answer.error;
    if (allowed) {
      EXPECT_EQ(answer.body, SmallJpeg());
    }
  }
}

TEST(CoverRedirects, OnlyAPlainHttpServerSettingLetsRedirectsUsePlainHttp) {
  const struct {
    const char* server;
    bool plain;
  } cases[] = {
      {"https://coverartarchive.org", false},
      {"http://127.0.0.1:8080", true},
      {"HTTP://127.0.0.1", true},
      {"httpx://a", false},
      {"", false},
      {"ftp://a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(names::RedirectsMayUseHttp(c.server), c.plain) << c.server;
}

TEST_F(CoverArt, OnlyAMusicBrainzIdReachesAnAddressOrAFileName) {
  Serve({{"*", {{"status", 200}, {"file", "cover.jpg"}}}});
  for (const char* release : {"../../../etc/passwd", "0D9E4A4C-6C3B-4A2E-9A39-0C3C8E5A1F22", "", "x"}) {
    const names::CoverAnswer answer = names::FetchCover(settings, release, names::CoverSize::Small, nullptr);
    EXPECT_EQ(answer.kind, names::CoverAnswer::Kind::Failed) << release;
  }
  EXPECT_TRUE(server->Paths().empty());
  EXPECT_TRUE(names::IsMusicBrainzId(kRelease));
}

TEST_F(CoverArt, TheWorkerHandsTheAnswerOnAndTheCoverIsKeptInItsSize) {
  Serve({{FrontPath("250"), {{"status", 200}, {"file", "cover.jpg"}}}});
  names::CoverLookup lookup;
  std::mutex mutex;
  std::vector<std::string> answered;
  const auto done = [&](const std::string& release, const names::CoverAnswer& answer) {
    std::lock_guard lock(mutex);
    answered.push_back(release + (answer.kind == names::CoverAnswer::Kind::Found ? " found" : " not found"));
  };
  lookup.Fetch(1, kRelease, names::CoverSize::Small, settings, done);
  lookup.WaitIdle();
  EXPECT_EQ(answered, std::vector<std::string>{std::string(kRelease) + " found"});
  EXPECT_TRUE(names::CachedCover(settings.coverDirectory, kRelease, names::CoverSize::Small));
  EXPECT_FALSE(names::CachedCover(settings.coverDirectory, kRelease, names::CoverSize::Large));
}

TEST(CoverPicture, JpegAndPngDecodeToTheirPixelsAndAnythingElseIsRefused) {
  const names::CoverDecode jpeg = names::DecodeCover(covertest::kSmallJpeg, sizeof covertest::kSmallJpeg);
  ASSERT_TRUE(jpeg.ok) << jpeg.error;
  ASSERT_EQ(jpeg.pixels.width, 16u);
  ASSERT_EQ(jpeg.pixels.height, 8u);
  ASSERT_EQ(jpeg.pixels.rgba.size(), 16u * 8u * 4u);
  const auto near = [](const std::uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12 && p[3] == 255;
  };
  EXPECT_TRUE(near(&jpeg.pixels.rgba[(3 * 16 + 2) * 4], 220, 30, 20));
  EXPECT_TRUE(near(&jpeg.pixels.rgba[(5 * 16 + 13) * 4], 20, 30, 200));

  testsupport::TempDirectory temporary;
  const std::vector<std::uint32_t> argb = {0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF};
  ASSERT_TRUE(pngfile::Write(temporary / "c.png", 2, 2, argb, pngfile::Channels::Rgba));
  std::ifstream in(temporary / "c.png", std::ios::binary);
  const std::string png(std::istreambuf_iterator<char>(in), {});
  const names::CoverDecode decoded = names::DecodeCover(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.pixels.rgba, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80, 0, 0, 0, 0,
                                                            0xFF, 0xFF, 0xFF, 0xFF}));

  const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
  EXPECT_FALSE(names::DecodeCover(gif, sizeof gif).ok);
  EXPECT_FALSE(names::DecodeCover(gif, 0).ok);
  // A header that declares a picture far beyond what a cover may be.
  std::vector<std::uint8_t> huge(std::begin(covertest::kSmallJpeg), std::end(covertest::kSmallJpeg));
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // the frame header: height, then width at +5 and +7
      huge[i + 5] = 0xFF;
      huge[i + 7] = 0xFF;
      break;
    }
  }
  const names::CoverDecode refused = names::DecodeCover(huge.data(), huge.size());
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("larger"), std::string::npos) << refused.error;
}

}  // namespace
