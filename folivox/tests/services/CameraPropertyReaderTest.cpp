/*
 * Runs the property reader against the fake SDK, without a camera service in between. Each fixture
 * test scripts the device's property list, values and status codes, calls a read or a reset, and
 * checks the snapshot along with the SDK calls it took. The snapshot's status covers listing and
 * reading, while resetStatus covers the reset alone. A raised cancel flag or a failed listing must
 * leave the snapshot empty. The last test covers the completion object that lets one thread wait
 * for another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FakeSdk.h"
#include "LogCapture.h"
#include "services/CameraPropertyReader.h"

using folivox::testing::FakeCameraSpec;
using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;
using folivox::testing::SdkCall;

namespace {

constexpr int kReadWrite = 3;
constexpr int kWriteOnly = 2;

std::vector<tavisk_property_info> numbered(int count) {
  std::vector<tavisk_property_info> list;
  // Ids start at 100 and the last field is the index, so property 101 starts at 1.0 and returns to
  // 1.0 on a reset.
  for (int i = 0; i < count; ++i) list.push_back({100 + i, 0, kReadWrite, 0, 255, 1, double(i)});
  return list;
}

class CameraPropertyReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is one shared instance, so it is cleared before the device is added; the other
    // order would drop the device.
    sdk.reset();
    device = sdk.addDevice(FakeCameraSpec());
    tavisk_open_device(device);
  }

  FakeSdk& sdk = FakeSdk::instance();
  tavisk_device_internal* device = nullptr;
  std::atomic<bool> cancel{false};
};

TEST_F(CameraPropertyReaderTest, TheListGrowsOnceUpTo512) {
  struct Case {
    int count;
    int status;
    size_t listed;
    int listings;
  };
  // 64 entries fit the first listing and 70 need a second, larger one. 512 is the last count
  // accepted: 513 gives -2 after a single listing, with nothing kept.
  const Case cases[] = {{3, 0, 3, 1},     {64, 0, 64, 1},  {70, 0, 70, 2},
                        {512, 0, 512, 2}, {513, -2, 0, 1}, {600, -2, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    sdk.setProperties(device, numbered(c.count));
    // The fake's call count runs on across the cases, so each case compares against its own start.
    const int before = sdk.count(SdkCall::ListProperties);
    const CameraPropertySnapshot snapshot = readCameraProperties(device, cancel);
    EXPECT_EQ(snapshot.status, c.status);
    EXPECT_EQ(snapshot.properties.size(), c.listed);
    EXPECT_EQ(snapshot.values.size(), int(c.listed));
    EXPECT_EQ(sdk.count(SdkCall::ListProperties) - before, c.listings);
    EXPECT_EQ(snapshot.resetStatus, 0);
  }
}

TEST_F(CameraPropertyReaderTest, ListingFailuresLeaveAnEmptySnapshot) {
  sdk.setProperties(device, numbered(5));
  sdk.setReportedPropertyCount(device, -1);
  EXPECT_EQ(readCameraProperties(device, cancel).status, -1);
  sdk.setReportedPropertyCount(device, 65);  // more than the room given, yet "success"
  EXPECT_EQ(readCameraProperties(device, cancel).status, -1);
  // Restores the real count of 5, so that the queued -6 is the only failure left.
  sdk.setReportedPropertyCount(device, std::nullopt);
  sdk.queueStatus(SdkCall::ListProperties, -6, device);
  const CameraPropertySnapshot failed = readCameraProperties(device, cancel);
  EXPECT_EQ(failed.status, -6);
  EXPECT_TRUE(failed.properties.empty());
  EXPECT_EQ(readCameraProperties(nullptr, cancel).status, -6);
}

TEST_F(CameraPropertyReaderTest, FailedReadsAreSkippedAndTheFirstOneReported) {
  std::vector<tavisk_property_info> list = numbered(5);
  list[3].access = kWriteOnly;
  sdk.setProperties(device, list);
  sdk.setPropertyReadStatus(device, 101, -100);
  sdk.setPropertyValue(device, 102, std::numeric_limits<double>::quiet_NaN());
  sdk.setPropertyReadStatus(device, 104, -103);
  LogCapture log;
  const CameraPropertySnapshot snapshot = readCameraProperties(device, cancel);
  EXPECT_EQ(snapshot.status, -100);
  EXPECT_EQ(snapshot.properties.size(), 5u);
  // Of ids 100 to 104, only 100 yields a value: 101 and 104 fail, 102 is NaN and 103 is
  // write-only. All five stay in the property list, and four reads are made.
  EXPECT_EQ(snapshot.values.keys(), (QList<int>{100}));
  EXPECT_TRUE(log.contains("[CameraProperties] read failed property= 102 result= -103"));
  EXPECT_FALSE(log.contains("property= 103"));  // write-only: never read
  EXPECT_EQ(sdk.count(SdkCall::GetProperty), 4);

  sdk.setPropertyReadStatus(device, 101, 0);
  EXPECT_EQ(readCameraProperties(device, cancel).status, -103);  // the NaN comes first now
}

TEST_F(CameraPropertyReaderTest, CancellingDuringTheReadsEmptiesTheSnapshot) {
  sdk.setProperties(device, numbered(6));
  sdk.setPropertyReadHook(device, [this](int id) {
    // 103 is the fourth of six reads, so values already gathered must be discarded too.
    if (id == 103) cancel = true;
  });
  const CameraPropertySnapshot read = readCameraProperties(device, cancel);
  EXPECT_EQ(read.status, -6);
  EXPECT_TRUE(read.properties.empty());
  EXPECT_TRUE(read.values.isEmpty());

  // The flag must be lowered or the reset would start out cancelled. The hook is still installed
  // and raises it again during the reread, after the reset itself has succeeded, hence resetStatus
  // 0.
  cancel = false;
  const CameraPropertySnapshot reset = resetCameraProperties(device, numbered(6), cancel);
  EXPECT_EQ(reset.status, -6);
  EXPECT_EQ(reset.resetStatus, 0);
  EXPECT_TRUE(reset.properties.empty());
}

TEST_F(CameraPropertyReaderTest, AResetRereadsTheValuesWhateverItsOutcome) {
  sdk.setProperties(device, numbered(3));
  sdk.setPropertyValue(device, 101, 77);
  const CameraPropertySnapshot reset = resetCameraProperties(device, numbered(3), cancel);
  EXPECT_EQ(reset.resetStatus, 0);
  EXPECT_EQ(reset.status, 0);
  EXPECT_EQ(reset.values.value(101), 1.0);

  sdk.setPropertyValue(device, 101, 77);
  // The reset is refused this time, so 77 survives on the device, and the reread that follows
  // still succeeds with status 0.
  sdk.queueStatus(SdkCall::ResetProperties, -101, device);
  const CameraPropertySnapshot failed = resetCameraProperties(device, numbered(3), cancel);
  EXPECT_EQ(failed.resetStatus, -101);
  EXPECT_EQ(failed.status, 0);
  EXPECT_EQ(failed.values.value(101), 77.0);
  EXPECT_EQ(resetCameraProperties(nullptr, {}, cancel).status, -6);
}

TEST(CameraPropertyReadCompletion, WaitingReturnsOnceSignalledOrWithoutEvent) {
  CameraPropertyReadCompletion signalled;
  // Signalling comes before waiting here, so the signal must be remembered or the wait would hang.
  signalled.signal();
  signalled.wait();
  EXPECT_TRUE(signalled.hasEvent());

  CameraPropertyReadCompletion later;
  std::thread task([&later] { later.signal(); });
  later.wait();
  task.join();

  // The switch is static and acts at construction, so it is turned off again as soon as the one
  // object exists. Nobody signals that object, so its wait has to return by itself.
  CameraPropertyReadCompletion::simulateMissingEvent(true);
  CameraPropertyReadCompletion missing;
  CameraPropertyReadCompletion::simulateMissingEvent(false);
  EXPECT_FALSE(missing.hasEvent());
  missing.wait();
}

}  // namespace
