#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "compat/WiaMicrodriver.h"
#include "driver/ScanCycle.h"
#include "placeholder/PixelConversions.h"
#include "placeholder/PlaceholderPage.h"

namespace {

// No application listens at this pipe, so every scan gets the placeholder page.
class DriverTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string pipe =
        testing::TempDir() + "/no-application-" + std::to_string(::getpid()) + ".sock";
    setenv("QUENDAL_WIA_PIPE", pipe.c_str(), 1);
    setenv("XDG_STATE_HOME", testing::TempDir().c_str(), 1);
  }
  void SetUp() override { ASSERT_EQ(command(CMD_INITIALIZE), S_OK); }
  void TearDown() override { EXPECT_EQ(command(CMD_UNINITIALIZE), S_OK); }

  HRESULT command(LONG number, LONG value = 0) {
    VAL val{};
    val.lVal = value;
    val.pScanInfo = &info_;
    return MicroEntry(number, &val);
  }

  SCANINFO info_{};
};

TEST_F(DriverTest, InitialiseWithoutTheApplicationDescribesTheDefaultBed) {
  EXPECT_EQ(info_.WidthPixels, 4160);
  EXPECT_EQ(info_.Lines, 3104);
  EXPECT_EQ(info_.BedWidth, 13867);  // ceil(4160 * 1000 / 300)
  EXPECT_EQ(info_.DataType, WIA_DATA_COLOR);
  EXPECT_EQ(info_.WidthBytes, 3 * 4160);
}

TEST_F(DriverTest, PixelWindowIsClampedToTheBed) {
  struct Case {
    LONG x, y, xExtent, yExtent;
    LONG wantX, wantXExtent, wantYExtent;
  } cases[] = {{0, 0, 100000, 100000, 0, 4160, 3104}, {5000, 0, 10, 10, 4159, 1, 10}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetPixelWindow(&info_, c.x, c.y, c.xExtent, c.yExtent), S_OK);
    EXPECT_EQ(info_.Window_xPos, c.wantX);
    EXPECT_EQ(info_.WindowXExtent, c.wantXExtent);
    EXPECT_EQ(info_.WindowYExtent, c.wantYExtent);
  }
  EXPECT_EQ(SetPixelWindow(&info_, -1, 0, 10, 10), E_INVALIDARG);
  EXPECT_EQ(SetPixelWindow(&info_, 0, 0, 0, 10), E_INVALIDARG);
}

TEST_F(DriverTest, DataTypesAndScanModes) {
  EXPECT_EQ(command(CMD_SETDATATYPE, WIA_DATA_DITHER), E_INVALIDARG);
  EXPECT_EQ(command(CMD_SETDATATYPE, 4), E_INVALIDARG);
  EXPECT_EQ(command(CMD_SETDATATYPE, WIA_DATA_THRESHOLD), S_OK);
  EXPECT_EQ(info_.WidthBytes, 520);
  EXPECT_EQ(info_.PixelBits, 1);
  EXPECT_EQ(command(CMD_SETSCANMODE, 2), E_INVALIDARG);
  EXPECT_EQ(command(CMD_SETSCANMODE, 1), S_OK);
  EXPECT_EQ(command(999), E_NOTIMPL);
}

TEST_F(DriverTest, ScanWithoutTheApplicationDeliversThePlaceholderInTheDataType) {
  ASSERT_EQ(SetPixelWindow(&info_, 0, 0, 200, 100), S_OK);
  struct Case {
    LONG dataType;
    LONG bytes;
  } cases[] = {{WIA_DATA_COLOR, 200 * 100 * 3},
               {WIA_DATA_GRAYSCALE, 200 * 100},
               {WIA_DATA_THRESHOLD, 25 * 100}};
  std::vector<BYTE> buffer(1 << 16);
  for (const Case& c : cases) {
    ASSERT_EQ(command(CMD_SETDATATYPE, c.dataType), S_OK);
    LONG total = 0, received = 0;
    ASSERT_EQ(Scan(&info_, SCAN_FIRST, buffer.data(), 1000, &received), S_OK);
    total += received;
    EXPECT_EQ(buffer[0], c.dataType == WIA_DATA_THRESHOLD ? 0xFF : 255);  // white corner
    do {
      ASSERT_EQ(Scan(&info_, SCAN_NEXT, buffer.data(), static_cast<LONG>(buffer.size()), &received),
                S_OK);
      total += received;
    } while (received > 0);
    EXPECT_EQ(total, c.bytes) << c.dataType;
    EXPECT_EQ(Scan(&info_, SCAN_FINISHED, nullptr, 0, &received), S_OK);
  }
  LONG received = 0;
  EXPECT_EQ(Scan(&info_, 99, buffer.data(), 10, &received), E_INVALIDARG);
  EXPECT_EQ(Scan(&info_, SCAN_NEXT, nullptr, 10, &received), E_INVALIDARG);
}

TEST(DriverEntryPoints, WithoutAContextScanIsUnexpected) {
  SCANINFO info{};
  LONG received = 5;
  BYTE byte = 0;
  EXPECT_EQ(Scan(&info, SCAN_FIRST, &byte, 1, &received), E_UNEXPECTED);
  EXPECT_EQ(received, 0);
  EXPECT_EQ(MicroEntry(CMD_INITIALIZE, nullptr), E_INVALIDARG);
}

TEST(BrokerStatus, MapsToTheScanningServiceResults) {
  using quendal::wia::Status;
  const std::pair<Status, HRESULT> cases[] = {{Status::Ok, S_OK},
                                              {Status::BadRequest, E_INVALIDARG},
                                              {Status::ProtocolError, E_FAIL},
                                              {Status::NoDevice, WIA_ERROR_OFFLINE},
                                              {Status::NotPreviewing, WIA_ERROR_BUSY},
                                              {Status::Timeout, HRESULT_TIMEOUT},
                                              {Status::Unavailable, E_FAIL},
                                              {Status::Stopping, HRESULT_CANCELLED}};
  for (const auto& [status, result] : cases) EXPECT_EQ(brokerStatusToHresult(status), result);
}

TEST(PlaceholderPage, FontAndMarginFollowThePageSize) {
  struct Case {
    std::uint32_t width, lines, font, margin;
  } cases[] = {{4160, 3104, 96, 194}, {200, 100, 16, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(placeholderFontSize(c.width, c.lines), c.font);
    EXPECT_EQ(placeholderMargin(c.width, c.lines), c.margin);
  }
  quendal::wia::CapturedImage image;
  EXPECT_FALSE(renderPlaceholderPage({16001, 10, quendal::wia::kGrey},
                                     PlaceholderKind::LaunchApplication, image));
}

TEST(PlaceholderPage, HasTextInkAndAGreyFrame) {
  quendal::wia::CapturedImage image;
  ASSERT_TRUE(
      renderPlaceholderPage({800, 600, quendal::wia::kGrey}, PlaceholderKind::CameraBusy, image));
  ASSERT_EQ(image.data.size(), 800u * 600);
  const std::uint32_t margin = placeholderMargin(800, 600);
  EXPECT_EQ(image.data[(margin / 2) * 800 + 400], 150);  // top edge of the frame
  int dark = 0;
  for (std::uint8_t level : image.data) dark += level < 60;
  EXPECT_GT(dark, 500);  // the message was drawn
}

TEST(PixelConversions, SwapAndPack) {
  std::vector<std::uint8_t> bgr{1, 2, 3, 4, 5, 6, 9};
  EXPECT_FALSE(swapRedBlue(bgr, 2, 1, 7 + 1));  // one byte short of height x stride
  EXPECT_TRUE(swapRedBlue(bgr, 2, 1, 7));
  EXPECT_EQ(bgr, (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9}));

  std::vector<std::uint8_t> grey{128, 127, 255, 0, 0, 0, 0, 0, 200};
  ASSERT_TRUE(packThreshold1Bit(grey, 9, 1, 9, 128));
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{0xA0, 0x80}));
  std::vector<std::uint8_t> shortRow(3);
  EXPECT_FALSE(packThreshold1Bit(shortRow, 4, 1, 4, 128));
}

}  // namespace
