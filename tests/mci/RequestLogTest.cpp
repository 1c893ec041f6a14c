#include <gtest/gtest.h>

#include "MciFixture.h"

namespace {

using namespace win;
using mci::LoggedRequest;

class RequestLog : public mcitest::MciFixture {};

TEST_F(RequestLog, EveryRequestIsLoggedWithTheFieldsItsCommandReads) {
  drive->InsertDisc({{mcitest::Time(1, 0), mcitest::Time(2, 0)}, std::nullopt});
  const MCIDEVICEID id = Open();
  (void)Status(id, MCI_STATUS_MODE);
  (void)Status(id, MCI_STATUS_LENGTH, 2);
  (void)Play(id, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(2, 0, 0, 0));
  (void)Seek(id, MCI_TO, MCI_MAKE_TMSF(7, 0, 0, 0));
  (void)Generic(id, MCI_STOP);
  (void)Generic(id, MCI_PAUSE);

  std::vector<LoggedRequest> expected(8);
  expected[0].command = "MCI_OPEN";
  expected[0].flags = MCI_OPEN_TYPE | MCI_WAIT;
  expected[0].deviceType = "cdaudio";
  expected[1].command = "MCI_SET";
  expected[1].flags = MCI_SET_TIME_FORMAT;
  expected[1].timeFormat = MCI_FORMAT_TMSF;
  expected[2].command = "MCI_STATUS";
  expected[2].flags = MCI_STATUS_ITEM;
  expected[2].item = MCI_STATUS_MODE;
  expected[3].command = "MCI_STATUS";
  expected[3].flags = MCI_STATUS_ITEM | MCI_TRACK;
  expected[3].item = MCI_STATUS_LENGTH;
  expected[3].track = 2;
  expected[4].command = "MCI_PLAY";
  expected[4].flags = MCI_FROM | MCI_TRACK;
  expected[4].from = MCI_MAKE_TMSF(2, 0, 0, 0);
  expected[4].to = 0;
  expected[5].command = "MCI_SEEK";
  expected[5].flags = MCI_TO;
  expected[5].to = MCI_MAKE_TMSF(7, 0, 0, 0);
  expected[5].result = MCIERR_OUTOFRANGE;
  expected[6].command = "MCI_STOP";
  expected[6].flags = MCI_WAIT;
  expected[7].command = "MCI_PAUSE";
  expected[7].flags = MCI_WAIT;

  const std::vector<LoggedRequest> logged = requests.Take();
  ASSERT_EQ(logged.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(logged[i], expected[i]) << "request " << i << " (" << expected[i].command << ")";
  }
  EXPECT_TRUE(requests.Take().empty()) << "taking empties the log";
}

TEST_F(RequestLog, ALongRunKeepsOnlyTheNewestRequests) {
  const MCIDEVICEID id = Open();
  requests.Clear();
  for (std::size_t i = 0; i < mci::kMaxLoggedRequests + 5; ++i) {
    (void)Seek(id, MCI_TO, static_cast<DWORD>(i));
  }
  const std::vector<LoggedRequest> logged = requests.Peek();
  ASSERT_EQ(logged.size(), mci::kMaxLoggedRequests);
  EXPECT_EQ(logged.front().to, 5u);
  EXPECT_EQ(logged.back().to, static_cast<DWORD>(mci::kMaxLoggedRequests + 4));
}

}  // namespace
