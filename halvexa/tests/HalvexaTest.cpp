/*
 * Runs the command line in process against a real file store in a temporary folder, with string
 * streams for its output and a flag in place of the administrator check. Each test checks the exit
 * code and the exact text, and some place registration files by hand to reach states that an
 * install alone might not produce.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "FileDeviceStore.h"
#include "HalvexaCommand.h"

namespace {

namespace fs = std::filesystem;

class HalvexaTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Leftovers from an earlier process with the same id are cleared first.
    folder_ = fs::path(testing::TempDir()) / ("halvexa-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    inf_ = folder_ / "ostrawel.inf";
    std::ofstream(inf_) << "driver";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Puts the program name in front, so an empty list becomes argc 1 and {"list"} becomes argc 2.
  // Both streams are emptied first, so they hold the output of the latest run only.
  int run(std::vector<const char*> args, bool admin) {
    args.insert(args.begin(), "halvexa");
    out_.str("");
    err_.str("");
    HalvexaEnvironment environment{store_, [admin] { return admin; }, out_, err_};
    return runHalvexa(static_cast<int>(args.size()), args.data(), environment);
  }

  fs::path folder_;
  fs::path inf_;
  // Member initialisers run before SetUp, when folder_ is still empty, so the path is built again
  // from the same parts. The two expressions must stay equal, or the tests would place files where
  // the store does not look.
  FileDeviceStore store_{
      (fs::path(testing::TempDir()) / ("halvexa-" + std::to_string(::getpid())) / "dll.d")
          .string()};
  std::ostringstream out_, err_;
};

// The two LIST cases pin down that commands are case-sensitive and that rights are checked before
// the word is rejected: 3 without them, 2 with them.
TEST_F(HalvexaTest, UsageRightsAndInvalidCommands) {
  struct Case {
    std::vector<const char*> args;
    bool admin;
    int code;
    const char* err;
  } cases[] = {
      {{}, false, 2, "Usage: Halvexa install INF | uninstall | list\n"},
      {{"uninstall"}, false, 3, "This command must run from an elevated prompt.\n"},
      {{"LIST"}, false, 3, "This command must run from an elevated prompt.\n"},
      {{"LIST"}, true, 2, "Invalid command.\n"},
      {{"install"}, true, 2, "Invalid command.\n"},
      {{"list"}, false, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args, c.admin), c.code) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(err_.str(), c.err);
  }
}

TEST_F(HalvexaTest, InstallListUninstall) {
  const std::string missing = (folder_ / "missing.inf").string();
  EXPECT_EQ(run({"install", missing.c_str()}, true), 4);
  EXPECT_EQ(err_.str(), "INF does not exist: " + missing + "\n");

  // SetUp does not create dll.d, so this install starts without the store's folder.
  EXPECT_EQ(run({"install", inf_.c_str()}, true), 0);
  EXPECT_EQ(out_.str(), "Folivox WIA device installed.\n");
  EXPECT_EQ(run({"list"}, false), 0);
  EXPECT_EQ(out_.str(), "Folivox WIA Scanner [ROOT\\FOLIVOX_WIA_SCANNER]\n");

  EXPECT_EQ(run({"uninstall"}, true), 0);
  EXPECT_EQ(out_.str(), "Folivox WIA device removed.\n");
  EXPECT_EQ(run({"list"}, false), 1);
  EXPECT_EQ(run({"uninstall"}, true), 0);  // nothing to remove is still a success
}

TEST_F(HalvexaTest, TheOlderRegistrationIsListedAndRemoved) {
  const fs::path dll = folder_ / "dll.d";
  fs::create_directories(dll);
  // Written directly, so the test does not depend on which file name an install chooses.
  std::ofstream(dll / FileDeviceStore::kOlderFileName) << "ostrawel\n";
  EXPECT_EQ(run({"list"}, false), 0);
  EXPECT_EQ(out_.str(), "Folivox WIA Scanner [ROOT\\FOLIVOX_WIA_SCANNER]\n");
  EXPECT_EQ(run({"uninstall"}, true), 0);
  EXPECT_FALSE(fs::exists(dll / FileDeviceStore::kOlderFileName));
}

TEST_F(HalvexaTest, ListWritesOneLinePerRegisteredDevice) {
  const fs::path dll = folder_ / "dll.d";
  const std::string line = "Folivox WIA Scanner [ROOT\\FOLIVOX_WIA_SCANNER]\n";
  struct Case {
    std::vector<const char*> files;
    int code;
    std::string out;
  } cases[] = {
      {{}, 1, ""},
      {{FileDeviceStore::kFileName}, 0, line},
      {{FileDeviceStore::kFileName, FileDeviceStore::kOlderFileName}, 0, line + line},
  };
  for (const Case& c : cases) {
    // The folder is rebuilt for each case, so files of the previous case are not counted.
    fs::remove_all(dll);
    fs::create_directories(dll);
    for (const char* name : c.files) std::ofstream(dll / name) << "ostrawel\n";
    EXPECT_EQ(run({"list"}, false), c.code) << c.files.size() << " files";
    EXPECT_EQ(out_.str(), c.out) << c.files.size() << " files";
  }
}

}  // namespace
