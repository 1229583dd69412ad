/*
 * Checks the USB id helpers with literal inputs: normalizeHexId reduces a text to lower-case hex
 * digits padded to four, and isSupportedUsbDevice looks up a product and vendor pair in a table.
 */
#include <gtest/gtest.h>

#include "devices/SupportedUsbDevices.h"

namespace tavisk {
namespace {

TEST(NormalizeHexId, KeepsHexDigitsLowerCasedAndPadsShortTexts) {
  EXPECT_EQ(normalizeHexId(nullptr), "");
  EXPECT_EQ(normalizeHexId(""), "");
  EXPECT_EQ(normalizeHexId("zz"), "");
  EXPECT_EQ(normalizeHexId("0C45"), "0c45");
  EXPECT_EQ(normalizeHexId("c45"), "0c45");
  EXPECT_EQ(normalizeHexId("0x1"), "0001");  // the x is no digit, the 0 is
  // Padding only lengthens: five digits stay five.
  EXPECT_EQ(normalizeHexId("12345"), "12345");
}

TEST(IsSupportedUsbDevice, MatchesTableRowsInEitherOrderAndCase) {
  struct Case {
    const char* pid;
    const char* vid;
    bool supported;
  };
  // A vendor given as c45 counts as 0c45; an empty or null id matches nothing.
  const Case cases[] = {
      {"636d", "0c45", true},  {"0c45", "636d", true}, {"636D", "0C45", true},
      {"636d", "c45", true},   {"0b15", "1bcf", true}, {"5880", "0bda", true},
      {"636e", "0c45", false}, {"", "0c45", false},    {"636d", nullptr, false},
      {"0000", "0000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSupportedUsbDevice(c.pid, c.vid), c.supported)
        << (c.pid ? c.pid : "null") << " " << (c.vid ? c.vid : "null");
  }
}

}  // namespace
}  // namespace tavisk
