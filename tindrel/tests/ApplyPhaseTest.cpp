// The apply phase on a test installation: staging, swap, roll-back, archive checks, the
// guardian and the cache.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <optional>

#include "ApplyPhase.h"
#include "FileSizeLimit.h"
#include "HelperLog.h"
#include "TarBuilder.h"
#include "TestFiles.h"
#include "process/ProcessSpawner.h"

namespace tindrel {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Every entry below `folder`: files by content, links by target, folders as "/".
Tree snapshot(const fs::path& folder) {
  Tree tree;
  if (!fs::exists(folder)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      tree[name] = test::readText(entry.path().string());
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

Tree withUninstaller(Tree tree) {
  tree["unins000.exe"] = "uninstaller";
  return tree;
}

class ApplyPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = folder_.path() / "opt" / "inst dir & \"q\" 100%";
    writeTree(target_, kOldVersion);
    packVersion(kNewVersion);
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

  // new.tar holding `tree` below its top folder, as the update server packs it.
  void packVersion(const Tree& tree) {
    fs::remove_all(folder_.path() / "stage");
    writeTree(folder_.path() / "stage" / "folivox-4.1.0", tree);
    ASSERT_EQ(test::runTool({"tar", "-cf", folder_.file("new.tar"), "-C", folder_.file("stage"),
                             "folivox-4.1.0"}),
              0);
  }
  void packArchive(const test::Bytes& archive) {
    test::writeFile(folder_.file("new.tar"), archive);
  }

  int apply(const ApplyHook& hook = {}) {
    return runApply(options_, ApplyTimings{0, 0, 0, 0}, hook);
  }
  std::string launched() { return test::waitForLine(folder_.file("launched.txt")); }
  std::string log() { return test::readText(folder_.file("update_helper.log")); }
  // Nothing but the installation (and the unnamed archive copy) beside it.
  std::vector<std::string> besideTheInstallation() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(target_.parent_path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  test::ScratchFolder folder_;
  fs::path target_;
  std::string launcher_;
  HelperOptions options_;
};

TEST_F(ApplyPhaseTest, InstallsExactlyTheNewVersionKeepsTheUninstallerAndCachesTheArchive) {
  fs::create_directories(options_.cacheDir);
  test::writeText(options_.cacheDir + "/4.0.0.tar", "older archive");
  test::writeText(options_.cacheDir + "/4.1.0.tar", "stale copy");
  test::writeText(options_.cacheDir + "/notes.txt", "not an archive");
  options_.baselineSha256 = test::sha256Hex(options_.tar);
  const std::string archive = test::readText(options_.tar);

  ASSERT_EQ(apply(), 0);
  // Files the new version dropped are gone with the old tree.
  EXPECT_EQ(snapshot(target_), withUninstaller(kNewVersion));
  EXPECT_EQ(snapshot(options_.backupDir), kOldVersion);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
  EXPECT_EQ(launched(), "--update-success\n");
  EXPECT_FALSE(fs::exists(options_.cacheDir + "/4.0.0.tar"));
  EXPECT_TRUE(fs::exists(options_.cacheDir + "/notes.txt"));
  EXPECT_EQ(test::readText(options_.cacheDir + "/4.1.0.tar"), archive);
  EXPECT_NE(log().find("Cached tar (copy) -> "), std::string::npos);
  EXPECT_NE(log().find("Archive SHA-256 OK"), std::string::npos);
  EXPECT_NE(log().find("Preserved: unins000.exe"), std::string::npos);
  EXPECT_NE(log().find("Backup OK"), std::string::npos);
}

TEST_F(ApplyPhaseTest, ReplacesAnEarlierBackupOnlyWithTheWholePreviousTree) {
  writeTree(options_.backupDir, {{"from-before", "an earlier backup"}});
  ASSERT_EQ(apply(), 0);
  EXPECT_EQ(snapshot(options_.backupDir), kOldVersion);
  EXPECT_FALSE(fs::exists(options_.backupDir + ".incoming"));
  EXPECT_FALSE(fs::exists(options_.backupDir + ".outgoing"));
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

TEST_F(ApplyPhaseTest, InstallsAsAnInstallerWouldWithoutSetUserBits) {
  packArchive(test::TarBuilder()
                  .folder("app/")
                  .file("app/folivox", "new program", 06755)
                  .add('5', "app/lib/", {}, {}, 02777)
                  .file("app/lib/libtavisk.so", "new library", 0666)
                  .bytes());
  ASSERT_EQ(apply(), 0);
  struct stat program {
  }, library{}, lib{};
  ASSERT_EQ(stat((target_ / "folivox").c_str(), &program), 0);
  ASSERT_EQ(stat((target_ / "lib/libtavisk.so").c_str(), &library), 0);
  ASSERT_EQ(stat((target_ / "lib").c_str(), &lib), 0);
  EXPECT_EQ(program.st_mode & 07777, 0755u);
  EXPECT_EQ(library.st_mode & 07777, 0644u);
  EXPECT_EQ(lib.st_mode & 07777, 0755u);
  // The archive names another owner; the files are the installer's.
  EXPECT_EQ(program.st_uid, geteuid());
  EXPECT_EQ(program.st_gid, getegid());
}

TEST_F(ApplyPhaseTest, FailedUnpackingLeavesTheInstallationAsItWas) {
  // tar fails on the second member: "lib" is a file, so "lib/x" cannot be made.
  packArchive(test::TarBuilder()
                  .file("app/folivox", "new")
                  .file("app/lib", "a file")
                  .file("app/lib/x", "x")
                  .bytes());
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find("ERROR: Untar direct failed"), std::string::npos);
  EXPECT_NE(log().find("Rolled back to previous version"), std::string::npos);
}

TEST_F(ApplyPhaseTest, StagedTreeWithoutTheProgramIsNotSwappedIn) {
  options_.launch = (target_ / "folivox").string();
  packVersion({{"lib/libtavisk.so", "new library"}});
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_NE(log().find("ERROR: Staged installation incomplete: no program to start: folivox"),
            std::string::npos);
}

TEST_F(ApplyPhaseTest, NewVersionThatCannotStartIsRolledBack) {
  options_.launch = (target_ / "folivox").string();
  packVersion(kNewVersion);  // its program is no program: exec fails
  chmod((folder_.path() / "stage/folivox-4.1.0/folivox").c_str(), 0755);
  ASSERT_EQ(test::runTool({"tar", "-cf", folder_.file("new.tar"), "-C", folder_.file("stage"),
                           "folivox-4.1.0"}),
            0);
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_NE(log().find("ERROR: The new version cannot be started"), std::string::npos);
  EXPECT_NE(log().find("Rolled back to previous version"), std::string::npos);
}

TEST_F(ApplyPhaseTest, LeftoversOfAnInterruptedRunAreCleared) {
  const fs::path staging =
      target_.parent_path() / ("." + target_.filename().string() + ".tindrel-staging");
  writeTree(staging, {{"folivox", "half of an earlier try"}});
  ASSERT_EQ(apply(), 0);
  EXPECT_EQ(snapshot(target_), withUninstaller(kNewVersion));
  EXPECT_FALSE(fs::exists(staging));
}

// Archives that do not match their digest, or hold what an installer never creates, are
// refused before the installation is touched and before anything is unpacked.
struct RefusalCase {
  const char* name;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
  std::string (*baseline)(const std::string& actual);
  test::Bytes archive;  // empty: the version packed by tar
  const char* logLine;
};

class ApplyRefusalTest : public ApplyPhaseTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ApplyRefusalTest, LeavesTheInstallationUntouched) {
  if (!GetParam().archive.empty()) packArchive(GetParam().archive);
  options_.baselineSha256 = GetParam().baseline(test::sha256Hex(options_.tar));
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
  EXPECT_FALSE(fs::exists(options_.backupDir));
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find(GetParam().logLine), std::string::npos);
}

std::string same(const std::string& digest) { return digest; }

test::Bytes cutShortUpdate() {
  test::Bytes archive = test::TarBuilder().file("app/a", std::string(4000, 'a')).bytes();
  archive.resize(1536);
  return archive;
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ApplyRefusalTest,
    ::testing::Values(
        RefusalCase{"OtherArchive",
                    [](const std::string&) { return std::string(64, 'a'); },
                    {},
                    "ERROR: Archive SHA-256 mismatch"},
        RefusalCase{"SixtyThreeDigits",
                    [](const std::string& d) { return d.substr(1); },
                    {},
                    "ERROR: Invalid --baseline-sha256"},
        RefusalCase{"SixtyFiveDigits",
                    [](const std::string& d) { return d + "0"; },
                    {},
                    "ERROR: Invalid --baseline-sha256"},
        RefusalCase{"DeviceNode", same,
                    test::TarBuilder().file("app/folivox", "x").add('4', "app/disk").bytes(),
                    "ERROR: Archive refused: device node app/disk"},
        RefusalCase{"Fifo", same, test::TarBuilder().file("app/a", "x").add('6', "app/p").bytes(),
                    "ERROR: Archive refused: FIFO"},
        RefusalCase{"LinkOutOfTheTree", same,
                    test::TarBuilder().add('2', "app/l", {}, "../..").file("app/b", "b").bytes(),
                    "ERROR: Archive refused: symbolic link out of the installation"},
        RefusalCase{"CutShort", same, cutShortUpdate(),
                    "ERROR: Archive refused: archive cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyPhaseTest, MissingInstallationFailsUntouched) {
  options_.target = folder_.file("nowhere");
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find("ERROR: Cannot stage the update: not a folder"), std::string::npos);
}

// A backup that cannot be made stops the update before anything is unpacked: the installation
// stays exactly as it was, an earlier backup too, and the old version starts again.
struct UnwritableBackupCase {
  const char* name;
  friend void PrintTo(const UnwritableBackupCase& c, std::ostream* os) { *os << c.name; }
  // The backup folder to ask for, in the scratch folder or the installation.
  std::string (*backupDir)(const test::ScratchFolder& scratch, const fs::path& target);
  rlim_t diskBytes;  // 0: no limit
};

class UnwritableBackupTest : public ApplyPhaseTest,
                             public ::testing::WithParamInterface<UnwritableBackupCase> {};

TEST_P(UnwritableBackupTest, FailsWithTheInstallationAndTheEarlierBackupUntouched) {
  Tree installed = kOldVersion;
  installed["lib/large.so"] = std::string(300000, 'x');
  writeTree(target_, installed);
  options_.backupDir = GetParam().backupDir(folder_, target_);
  const Tree earlier{{"from-before", "an earlier backup"}};
  std::error_code code;
  if (fs::is_directory(fs::path(options_.backupDir).parent_path(), code)) {
    writeTree(options_.backupDir, earlier);
  }
  const Tree backupBefore = snapshot(options_.backupDir);
  {
    std::optional<FileSizeLimit> disk;
    if (GetParam().diskBytes) disk.emplace(GetParam().diskBytes);
    EXPECT_EQ(apply(), 1);
  }
  Tree expected = installed;
  if (fs::path(options_.backupDir).parent_path() == target_) {
    for (const auto& [name, content] : earlier) expected["backup/" + name] = content;
  }
  EXPECT_EQ(snapshot(target_), expected);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
  EXPECT_EQ(snapshot(options_.backupDir), backupBefore);
  EXPECT_FALSE(fs::exists(options_.backupDir + ".incoming"));
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_NE(log().find("ERROR: Backup failed"), std::string::npos);
  EXPECT_EQ(log().find("Backup OK"), std::string::npos);
  EXPECT_EQ(log().find("Extracting"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableBackupTest,
    ::testing::Values(UnwritableBackupCase{"BelowARegularFile",
                                           [](const test::ScratchFolder& scratch, const fs::path&) {
                                             test::writeText(scratch.file("a-file"),
                                                             "not a folder");
                                             return scratch.file("a-file/backup");
                                           },
                                           0},
                      UnwritableBackupCase{"DiskFullDuringTheCopy",
                                           [](const test::ScratchFolder& scratch, const fs::path&) {
                                             return scratch.file("backup/4.0.0");
                                           },
                                           200000},
                      UnwritableBackupCase{"InsideTheInstallation",
                                           [](const test::ScratchFolder&, const fs::path& target) {
                                             return (target / "backup").string();
                                           },
                                           0}),
    [](const auto& info) { return std::string(info.param.name); });

// The helper run in a child process that a hook stops at `stage`; its tar, its guardian and
// it are then killed from here.
class KilledHelperTest : public ApplyPhaseTest {
 protected:
  struct Stopped {
    pid_t helper, extractor, guardian;
  };

  Stopped runUntil(const char* stage) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    const pid_t helper = fork();
    if (helper == 0) {
      close(report[0]);
      _exit(apply([&](const ApplyPoint& point) {
        if (std::string(point.stage) != stage) return;
        if (point.extractor > 0) kill(point.extractor, SIGSTOP);
        const pid_t pids[2] = {point.extractor, point.guardian};
        if (write(report[1], pids, sizeof pids) != sizeof pids) _exit(99);
        for (;;) pause();
      }));
    }
    close(report[1]);
    pid_t pids[2] = {-1, -1};
    EXPECT_EQ(read(report[0], pids, sizeof pids), static_cast<ssize_t>(sizeof pids));
    close(report[0]);
    return {helper, pids[0], pids[1]};
  }
  static void killAndReap(pid_t helper) {
    kill(helper, SIGKILL);
    waitpid(helper, nullptr, 0);
  }
};

TEST_F(KilledHelperTest, KilledMidExtractionWithItsGuardianLeavesTheWholeOldVersion) {
  Tree big = kNewVersion;
  for (int i = 0; i < 3000; ++i) big["pages/p" + std::to_string(i)] = std::to_string(i);
  packVersion(big);
  writeTree(options_.backupDir, kOldVersion);  // a good backup of an earlier update
  const Stopped stopped = runUntil("extract");
  ASSERT_GT(stopped.extractor, 0);
  ASSERT_GT(stopped.guardian, 0);
  // tar goes on alone until part of the new tree is out, then all three are killed at once.
  const fs::path staging =
      target_.parent_path() / ("." + target_.filename().string() + ".tindrel-staging");
  kill(stopped.extractor, SIGCONT);
  for (int waited = 0; !fs::exists(staging / "pages/p20"); ++waited) {
    ASSERT_LT(waited, 600000) << "tar never got to the pages";
    usleep(100);
  }
  // The guardian first: killed before the helper's end closes its channel, it never acts.
  kill(stopped.guardian, SIGKILL);
  kill(stopped.extractor, SIGKILL);
  killAndReap(stopped.helper);

  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_EQ(snapshot(options_.backupDir), kOldVersion);
  // The next run installs the whole new version over the leftovers and keeps the backup good.
  ASSERT_EQ(apply(), 0);
  EXPECT_EQ(snapshot(target_), withUninstaller(big));
  EXPECT_EQ(snapshot(options_.backupDir), kOldVersion);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
}

TEST_F(KilledHelperTest, GuardianPutsThePreviousVersionBackAfterTheSwap) {
  const Stopped stopped = runUntil("cache");
  EXPECT_EQ(snapshot(target_), withUninstaller(kNewVersion));
  killAndReap(stopped.helper);
  EXPECT_EQ(launched(), "--update-failed\n");
  EXPECT_EQ(snapshot(target_), kOldVersion);
  EXPECT_EQ(besideTheInstallation(), std::vector<std::string>{target_.filename().string()});
  EXPECT_NE(log().find("ERROR: Update helper ended during the update"), std::string::npos);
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
