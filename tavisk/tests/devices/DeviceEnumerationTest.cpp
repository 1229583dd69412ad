/*
 * Follows a device from its raw link and name to the list that callers see. The text helpers,
 * which copy names into fixed fields and read ids out of links, are checked with tables of cases.
 * The enumerator is then run over the fake video system to see which sizes it keeps and in what
 * order. The provider is tested apart from it, fed with ready-made records that change between
 * refreshes, to check how long a handle stays valid.
 */
#include <cstring>

#include "DeviceTestSupport.h"
#include "devices/UsbDeviceProvider.h"
#include "devices/usb/DeviceIdParsing.h"
#include "devices/usb/WindowsDeviceEnumerator.h"

namespace devicetest {
namespace {

TEST(CopyUtf8Truncated, CopiesWholeSequencesAndReplacesIllFormedBytes) {
  struct Case {
    std::string source;
    size_t size;
    std::string expected;
    bool truncated;
  };
  // The size includes the terminating zero: "Kamera" in 4 bytes leaves "Kam", and "a" with a
  // two-byte é needs 4. An overlong form or a surrogate is replaced byte by byte, so 3 source
  // bytes become 9. The literals with "b" are split because a hex escape swallows every hex digit
  // after it, and b is one.
  const Case cases[] = {
      {"Kamera", 16, "Kamera", false},
      {"Kamera", 4, "Kam", true},
      {"a\xC3\xA9", 3, "a", true},  // é would need the last byte for the zero
      {"a\xC3\xA9", 4, "a\xC3\xA9", false},
      {"\xFF"
       "b",
       8,
       "\xEF\xBF\xBD"
       "b",
       false},  // ill-formed byte replaced
      {"\xE0\x80\x80", 16, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},  // overlong
      {"\xED\xA0\x80", 16, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},  // surrogate
      {"\xF0\x9F\x93\xB7", 5, "\xF0\x9F\x93\xB7", false},
      {"\xC3", 16, "\xEF\xBF\xBD", false},  // sequence cut by the source's end
  };
  for (const Case& c : cases) {
    char out[32];
    // Filled with 'x' so that a missing terminating zero cannot go unnoticed.
    std::memset(out, 'x', sizeof out);
    const tavisk::Utf8CopyResult result =
        tavisk::copyUtf8Truncated(out, c.size, c.source.data(), c.source.size());
    EXPECT_EQ(std::string(out), c.expected) << c.source;
    EXPECT_EQ(result.written, c.expected.size());
    EXPECT_EQ(result.truncated, c.truncated) << c.source;
  }
  char out[4];
  // A zero size or a null target writes nothing, and a null source does not count as truncated.
  EXPECT_EQ(tavisk::copyUtf8Truncated(out, 0, "a", 1).written, 0u);
  EXPECT_EQ(tavisk::copyUtf8Truncated(nullptr, 4, "a", 1).written, 0u);
  EXPECT_FALSE(tavisk::copyUtf8Truncated(out, 4, nullptr, 1).truncated);
}

TEST(CopyUtf8Truncated, LongNameIsCutAtACharacterBoundary) {
  // A field of 256 holds 255 bytes of text. The first é would take bytes 254 and 255 and leave no
  // room for the zero, so the copy stops at 254 and one byte goes unused.
  std::string name(254, 'n');
  name += "\xC3\xA9\xC3\xA9";  // 258 bytes
  char field[256];
  const auto result = tavisk::copyUtf8Truncated(field, sizeof field, name.data(), name.size());
  EXPECT_TRUE(result.truncated);
  EXPECT_EQ(result.written, 254u);
  EXPECT_EQ(field[254], '\0');
}

TEST(ParseDeviceIds, ReadsBusFlagsAndIds) {
  struct Case {
    const char* link;
    int bus;
    uint32_t flags;
    const char* vidText;
    const char* pidText;
  };
  // Flag 0x1 follows the usb prefix alone, and 0x2 is added when both ids were read. The pci link
  // yields its id texts but no flags. One bad digit or a link that ends early empties both texts,
  // even where the pid itself is well formed.
  const Case cases[] = {
      {"usb#vid_0c45&pid_636d#1-1:1.0#video0", 1, 0x3, "0C45", "636D"},
      {"USB#VID_0C45&PID_636D#x", 1, 0x3, "0C45", "636D"},
      {"pci#vid_8086&pid_1234#video3", 0, 0x0, "8086", "1234"},
      {"usb#vid_0c4g&pid_636d#x", 1, 0x1, "", ""},
      {"usb#vid_0c4", 1, 0x1, "", ""},
      {"platform#soc#video5", 0, 0x0, "", ""},
  };
  for (const Case& c : cases) {
    tavisk_device_internal record{};
    tavisk::parseDeviceIds(c.link, record);
    EXPECT_EQ(record.bus, c.bus) << c.link;
    EXPECT_EQ(record.flags, c.flags) << c.link;
    EXPECT_STREQ(record.vidText, c.vidText) << c.link;
    EXPECT_STREQ(record.pidText, c.pidText) << c.link;
  }
  uint16_t value = 0;
  // Reads four digits of either case from the given offset; too few digits, or an offset past the
  // end, are refused.
  EXPECT_TRUE(tavisk::parseHex4("xaB12", 1, &value));
  EXPECT_EQ(value, 0xAB12);
  EXPECT_FALSE(tavisk::parseHex4("ab1", 0, &value));
  EXPECT_FALSE(tavisk::parseHex4("abcd", 5, &value));
}

class EnumeratorTest : public DeviceFixture {};

TEST_F(EnumeratorTest, SupportedCamerasGetDistinctSizesLargestFirstWiderOnATie) {
  using tavisk::platform::kSubtypeYuyv;
  // 640x480 appears in two formats and must be listed once. 1280x960 and 960x1280 both have
  // 1228800 pixels, so their order rests on the width.
  addCamera(supportedLink("1-1:1.0"), "Doc A",
            {mjpeg(960, 1280),
             mjpeg(640, 480),
             mjpeg(1280, 960),
             {640, 480, kSubtypeYuyv, 30, 1},
             mjpeg(1920, 1080)});
  addCamera(unsupportedLink("1-2:1.0"), "Webcam", {mjpeg(1920, 1080)});
  tavisk::WindowsDeviceEnumerator enumerator;
  // Starts with three entries to show that the call replaces the list rather than adding to it.
  std::vector<tavisk_device_internal> records(3);
  ASSERT_EQ(enumerator.enumerate(records), 0);
  ASSERT_EQ(records.size(), 2u);
  const tavisk_device_internal& doc = records[0];
  EXPECT_EQ(doc.present, 1);
  ASSERT_EQ(doc.resolutionCount, 4);
  const int expected[4][2] = {{1920, 1080}, {1280, 960}, {960, 1280}, {640, 480}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(doc.resolutions[i].width, expected[i][0]);
    EXPECT_EQ(doc.resolutions[i].height, expected[i][1]);
  }
  // The enumerator leaves this at 0; after the provider has taken a record in, it holds the number
  // of sizes, as the provider test below shows.
  EXPECT_EQ(doc.realResolutionCount, 0);
  EXPECT_EQ(records[1].resolutionCount, 0);  // unsupported: sizes not read
  EXPECT_STREQ(records[1].name, "Webcam");
}

TEST_F(EnumeratorTest, KeepsTheFirstSixtyFourSizesAndMarksCutIds) {
  std::vector<VideoMediaType> many;
  // Added smallest first, from 10x10 to 700x700, so a limit applied after sorting would put 700 in
  // front instead of 640.
  for (uint32_t i = 1; i <= 70; ++i) many.push_back(mjpeg(i * 10, i * 10));
  const std::string longLink = supportedLink(std::string(600, 'p'));
  addCamera(longLink, "Doc Long", many);
  tavisk::WindowsDeviceEnumerator enumerator;
  std::vector<tavisk_device_internal> records;
  ASSERT_EQ(enumerator.enumerate(records), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].resolutionCount, 64);
  EXPECT_EQ(records[0].resolutions[0].width, 640);  // 70 to 65 were dropped before sorting
  // The flag tells that the stored id is shorter than the device's real link, which here has 600
  // extra characters.
  EXPECT_EQ(records[0].flags & tavisk::kDeviceIdCut, tavisk::kDeviceIdCut);
  EXPECT_EQ(std::strlen(records[0].id), 511u);
  // The cut id no longer names the device: no sizes came from the fresh lookup either way.
}

TEST_F(EnumeratorTest, FailedListingIsMinusTwelveWithAnEmptyList) {
  video->failListing(true);
  tavisk::WindowsDeviceEnumerator enumerator;
  std::vector<tavisk_device_internal> records(2);
  EXPECT_EQ(enumerator.enumerate(records), -12);
  EXPECT_TRUE(records.empty());
}

// A scripted enumerator for the provider alone.
class ScriptedEnumerator : public tavisk::PlatformDeviceEnumerator {
 public:
  // Hands out the records even together with a failure code, so a provider that ignored the code
  // would still list devices.
  int32_t enumerate(std::vector<tavisk_device_internal>& out) override {
    out = records;
    return status;
  }
  std::vector<tavisk_device_internal> records;
  int32_t status = 0;
};

// Bus, flags and id texts come from the real parser, so the link decides whether the provider sees
// a supported camera. The sizes keep the order given.
tavisk_device_internal record(const char* id, std::vector<tavisk::ResolutionPair> sizes) {
  tavisk_device_internal r{};
  std::strcpy(r.id, id);
  r.present = 1;
  tavisk::parseDeviceIds(id, r);
  r.resolutionCount = static_cast<int32_t>(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) r.resolutions[i] = sizes[i];
  return r;
}

TEST(UsbDeviceProvider, KeepsHandlesAcrossRefreshesAndMovesVanishedOnesToStale) {
  auto scripted = std::make_unique<ScriptedEnumerator>();
  // Taken before the pointer moves into the provider; the object itself stays where it is, so the
  // script can be changed as long as the provider lives.
  ScriptedEnumerator& enumerator = *scripted;
  const std::string a = supportedLink("1-1:1.0");
  const std::string b = supportedLink("1-2:1.0");
  enumerator.records = {record(a.c_str(), {{1280, 720}}), record(b.c_str(), {{640, 480}})};
  tavisk::UsbDeviceProvider provider(std::move(scripted));
  std::vector<tavisk_probe_device_info> info;
  int code = 1;
  EXPECT_EQ(provider.diagnostics(info, &code), tavisk::kDiagnosticsNotRun);
  EXPECT_EQ(code, -11);
  ASSERT_TRUE(provider.initialize());
  ASSERT_EQ(provider.deviceCount(), 2);
  tavisk_device_internal* first = provider.deviceAt(0);
  tavisk_device_internal* second = provider.deviceAt(1);
  EXPECT_EQ(first->realResolutionCount, 1);

  // The second device is gone and the first has a new size, so its record must be updated in place
  // behind the same pointer.
  enumerator.records = {record(a.c_str(), {{1920, 1080}})};
  provider.refresh();
  EXPECT_EQ(provider.deviceAt(0), first);
  EXPECT_EQ(first->resolutions[0].width, 1920);
  EXPECT_EQ(provider.deviceCount(), 1);
  EXPECT_EQ(provider.findDevice(second), second);  // stale, still readable
  EXPECT_STREQ(provider.deviceId(second), b.c_str());
  // Ends the grace period of vanished devices: until this call the old handle could still be
  // looked up and its id read.
  provider.purgeStale();
  EXPECT_EQ(provider.findDevice(second), nullptr);
  EXPECT_FALSE(provider.ownsDevice(nullptr));
  EXPECT_EQ(provider.deviceAt(1), nullptr);
  EXPECT_EQ(provider.deviceAt(-1), nullptr);

  // The scripted record is still there, but a failed enumeration empties the list and its code
  // reaches the diagnostics.
  enumerator.status = -12;
  provider.refresh();
  EXPECT_EQ(provider.deviceCount(), 0);
  info.clear();
  EXPECT_EQ(provider.diagnostics(info, &code), tavisk::kDiagnosticsFailed);
  EXPECT_EQ(code, -12);
  EXPECT_TRUE(info.empty());
}

TEST(UsbDeviceProvider, AbsentOrUnsupportedRecordsAreNotListed) {
  auto scripted = std::make_unique<ScriptedEnumerator>();
  tavisk_device_internal gone = record(supportedLink("1-1:1.0").c_str(), {});
  gone.present = 0;
  scripted->records = {gone, record(unsupportedLink("1-2:1.0").c_str(), {})};
  tavisk::UsbDeviceProvider provider(std::move(scripted));
  provider.initialize();
  EXPECT_EQ(provider.deviceCount(), 0);
  std::vector<tavisk_probe_device_info> info;
  EXPECT_EQ(provider.diagnostics(info, nullptr), tavisk::kDiagnosticsDone);
  // Diagnostics cover the absent and the unsupported record too, although neither is listed.
  EXPECT_EQ(info.size(), 2u);
}

}  // namespace
}  // namespace devicetest
