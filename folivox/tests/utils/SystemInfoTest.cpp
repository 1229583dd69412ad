/*
 * Parses os-release text given as strings, with a quoted, a bare and a missing value, and asks the
 * real system only for some name.
 */
#include <gtest/gtest.h>

#include "utils/SystemInfo.h"

namespace {

TEST(SystemInfo, PrettyNameIsReadFromOsRelease) {
  EXPECT_EQ(SystemInfo::prettyNameFromOsRelease(
                "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(SystemInfo::prettyNameFromOsRelease("PRETTY_NAME=Arch\n"), "Arch");
  EXPECT_EQ(SystemInfo::prettyNameFromOsRelease("NAME=x\n"), "");
  EXPECT_FALSE(SystemInfo::osDisplayName().isEmpty());
}

}  // namespace
