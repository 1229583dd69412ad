// The apply phase on a test installation: unpacking, roll-back, archive checks and the cache.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <map>

#include "ApplyPhase.h"
#include "HelperLog.h"
#include "TestFiles.h"
#include "process/ProcessSpawner.h"

namespace tindrel {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

Tree snapshot(const fs::path& folder) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      tree[fs::relative(entry.path(), folder).string()] = test::readText(entry.path().string());
    }
  }
  return tree;
}

void writeTree(const fs::path& folder, const Tree& tree) {
  for (const auto& [name, content] : tree) {
    fs::create_directories((folder / name).parent_path());
    test::writeText((folder / name).string(), content);
  }
}

const Tree kOldVersion{{"folivox", "old program"},
                       {"lib/libtavisk.so", "old library"},
                       {"unins000.exe", "uninstaller"},
                       {"old-only.txt", "dropped later"}};
const Tree kNewVersion{
    {"folivox", "new program"}, {"lib/libtavisk.so", "new library"}, {"lib/added.so", "added"}};

class ApplyPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = folder_.path() / "inst dir & \"q\" 100%";
    writeTree(target_, kOldVersion);
    writeTree(folder_.path() / "stage" / "folivox-4.1.0", kNewVersion);
    ASSERT_EQ(test::runTool({"tar", "-cf", folder_.file("new.tar"), "-C", folder_.file("stage"),
                             "folivox-4.1.0"}),
              0);
    launcher_ = folder_.file("launch.sh");
    test::writeText(launcher_, "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/launched.txt\"\n");
    chmod(launcher_.c_str(), 0755);
    openLog(folder_.path().string());

    options_.mode = "apply";
    options_.tar = folder_.file("new.tar");
    options_.target = target_.string();
    options_.backupDir = folder_.file("backup/4.0.0");
    options_.launch = launcher_;
    options_.cacheDir = folder_.file("cache");
    options_.newVersion = "4.1.0";
  }
  void TearDown() override { closeLog(); }

  int apply() { return runApply(options_, ApplyTimings{0, 0, 0, 0}); }
  std::string launched() { return test::waitForLine(folder_.file("launched.txt")); }
  std::string log() { return test::readText(folder_.file("update_helper.log")); }

  test::ScratchFolder folder_;
  fs::path target_;
  std::string launcher_;
  HelperOptions options_;
};

TEST_F(ApplyPhaseTest, InstallsKeepsTheUninstallerAndCachesTheArchive) {
  fs::create_directories(options_.cacheDir);
  test::writeText(options_.cacheDir + "/4.0.0.tar", "older archive");
  test::writeText(options_.cacheDir + "/4.1.0.tar", "stale copy");
  test::writeText(options_.cacheDir + "/notes.txt", "not an archive");
  options_.baselineSha256 = test::sha256Hex(options_.tar);
  const std::string archive = test::readText(options_.tar);

  ASSERT_EQ(apply(), 0);
  Tree expected = kNewVersion;
  expected["unins000.exe"] = "uninstaller";
  expected["old-only.txt"] = "dropped later";  // unpacking adds and replaces, never deletes
  EXPECT_EQ(snapshot(target_), expected);
  EXPECT_EQ(snapshot(options_.backupDir), kOldVersion);
  EXPECT_EQ(launched(), "--update-success\n");
  EXPECT_FALSE(fs::exists(options_.cacheDir + "/4.0.0.tar"));
  EXPECT_TRUE(fs::exists(options_.cacheDir + "/notes.txt"));
  EXPECT_EQ(test::readText(options_.cacheDir + "/4.1.0.tar"), archive);
  EXPECT_NE(log().find("Cached tar (copy) -> "), std::string::npos);
  EXPECT_NE(log().find("Archive SHA-256 OK"), std::string::npos);
  EXPECT_NE(log().find("Preserved: unins000.exe"), std::string::npos);
}

TEST_F(ApplyPhaseTest, MovesTheArchiveIntoAnEmptyCache) {
  ASSERT_EQ(apply(), 0);
  EXPECT_FALSE(fs::exists(options_.tar));
  EXPECT_TRUE(fs::exists(options_.cacheDir + "/4.1.0.tar"));
  EXPECT_NE(log().find("Cached tar (move) -> "), std::string::npos);
}

TEST_F(ApplyPhaseTest, NoVersionNoCaching) {
  options_.newVersion.clear();
  ASSERT_EQ(apply(), 0);
  EXPECT_TRUE(fs::exists(options_.tar));
  EXPECT_FALSE(fs::exists(options_.cacheDir));
}

TEST_F(ApplyPhaseTest, BrokenArchiveRollsBackAndReportsTheFailure) {
  // A second member cut short: tar has already written the first one when it fails.
  writeTree(folder_.path() / "stage" / "folivox-4.1.0", {{"zz-big.bin", std::string(300000, 'z')}});
  ASSERT_EQ(test::runTool({"tar", "-cf", folder_.file("new.tar"), "-C", folder_.file("stage"),
                           "folivox-4.1.0"}),
            0);
  fs::resize_file(options_.tar, fs::file_size(options_.tar) - 250000);

  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find("ERROR: Untar direct failed"), std::string::npos);
  EXPECT_NE(log().find("Rolled back to previous version"), std::string::npos);
}

// Archives that do not match their digest are refused before the installation is touched.
struct RefusalCase {
  const char* name;
  std::string (*baseline)(const std::string& actual);
  const char* logLine;
};

class ApplyRefusalTest : public ApplyPhaseTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ApplyRefusalTest, LeavesTheInstallationUntouched) {
  options_.baselineSha256 = GetParam().baseline(test::sha256Hex(options_.tar));
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_FALSE(fs::exists(options_.backupDir));
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find(GetParam().logLine), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Baselines, ApplyRefusalTest,
    ::testing::Values(RefusalCase{"OtherArchive",
                                  [](const std::string&) { return std::string(64, 'a'); },
                                  "ERROR: Archive SHA-256 mismatch"},
                      RefusalCase{"SixtyThreeDigits",
                                  [](const std::string& d) { return d.substr(1); },
                                  "ERROR: Invalid --baseline-sha256"},
                      RefusalCase{"SixtyFiveDigits", [](const std::string& d) { return d + "0"; },
                                  "ERROR: Invalid --baseline-sha256"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyPhaseTest, MissingInstallationFailsTheBackup) {
  options_.target = folder_.file("nowhere");
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find("ERROR: Backup failed"), std::string::npos);
}

TEST(WaitForProcessExit, GoneProcessCountsAsEnded) {
  const pid_t child = platform::process::spawnProgram({"/bin/true"}, {});
  ASSERT_GT(child, 0);
  ASSERT_EQ(platform::process::waitForChild(child), 0);
  EXPECT_FALSE(waitForProcessExit(child, 30));
}

TEST(WaitForProcessExit, RunningProcessIsStillRunning) {
  const pid_t child = platform::process::spawnProgram({"/bin/sleep", "60"}, {});
  ASSERT_GT(child, 0);
  EXPECT_TRUE(waitForProcessExit(child, 0));
  kill(child, SIGKILL);
  EXPECT_EQ(platform::process::waitForChild(child), 128 + SIGKILL);
}

}  // namespace
}  // namespace tindrel
