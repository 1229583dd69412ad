/*
 * Exercises StagedFile against real folders on disk: text is written to a temporary by path, then
 * moved onto the target by commit or onto a free name by commitExclusive, and the temporary goes
 * away with its object if neither succeeds. The fixture gives its tests a folder of their own, and
 * they compare file contents with folder listings, so a stray temporary shows up as an extra name.
 * Later tests cover staging on top of a staged path, the sweep of files left by ended processes,
 * and the pattern that staging names follow.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NonRegularTargets.h"
#include "files/StagedFile.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& path, const std::string& text) {
  // The unnamed stream ends with this statement, which flushes and closes the file before the
  // caller commits or reads it.
  std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Drops the file type bits: 0100600 becomes 0600.
  return info.st_mode & 0777;
}

class StagedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("staged-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run with the same process id may have left this folder behind, and its files would
    // upset the name lists.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Directory order is unspecified, hence the sort. A dot sorts before letters, so staging names
  // come first in the expected lists.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // False means either a refused target or a failed commit. The local StagedFile ends on return,
  // so its cleanup has run before the caller looks at the folder.
  bool stage(const fs::path& target, const std::string& text) {
    StagedFile staged(target);
    if (!staged.isOpen()) return false;
    writeText(staged.path(), text);
    return staged.commit();
  }

  fs::path folder;
};

TEST_F(StagedFileTest, TemporaryIsHiddenBesideTheTargetUntilTheCommit) {
  const fs::path target = folder / "page.png";
  writeText(target, "old");
  StagedFile staged(target);
  ASSERT_TRUE(staged.isOpen());
  const fs::path temporary = staged.path();
  EXPECT_EQ(temporary.parent_path().string(), folder.string());
  // With start position 0, rfind can match only at the front, so 0 means the name begins with a
  // dot and the target's name.
  EXPECT_EQ(temporary.filename().string().rfind(".page.png.", 0), 0u) << temporary.string();
  EXPECT_EQ(temporary.extension().string(), ".part");
  writeText(temporary, "new");
  EXPECT_EQ(readText(target), "old");
  ASSERT_TRUE(staged.commit());
  EXPECT_TRUE(staged.path().empty());
  EXPECT_EQ(readText(target), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"page.png"});
}

TEST_F(StagedFileTest, UncommittedTemporaryIsRemoved) {
  const fs::path target = folder / "page.png";
  writeText(target, "old");
  {
    StagedFile staged(target);
    writeText(staged.path(), "half");
  }
  EXPECT_EQ(readText(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"page.png"});
}

TEST_F(StagedFileTest, ReplacedFileKeepsItsPermissionsAndNewFilesFollowTheUmask) {
  const fs::path kept = folder / "settings.json";
  writeText(kept, "{}");
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  // The umask belongs to the whole process, so it is put back after both stages. Under 022 a new
  // file asked for as 0666 becomes 0644; the replaced file would show that too if its 0600 were
  // not carried over.
  const mode_t previous = ::umask(022);
  EXPECT_TRUE(stage(kept, "{\"a\":1}"));
  EXPECT_TRUE(stage(folder / "new.json", "{}"));
  ::umask(previous);
  EXPECT_EQ(modeOf(kept), 0600u);
  EXPECT_EQ(modeOf(folder / "new.json"), 0644u);
}

TEST_F(StagedFileTest, LinkedTargetKeepsItsLinkAndGetsTheNewContent) {
  fs::create_directories(folder / "real");
  writeText(folder / "real" / "file.txt", "old");
  fs::create_symlink(folder / "real" / "file.txt", folder / "link.txt");
  // A move onto link.txt itself would put a regular file where the link was, so both the link and
  // the text behind it are checked.
  ASSERT_TRUE(stage(folder / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(readText(folder / "real" / "file.txt"), "new");
  EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename().string(), "file.txt");
}

TEST_F(StagedFileTest, TargetsThatAreNotRegularFilesAreRefusedBeforeAnythingIsWritten) {
  const std::vector<NonRegularTarget> targets = makeNonRegularTargets(folder);
  // Keeps the loop below from passing on a list that is empty or too short.
  ASSERT_GE(targets.size(), 3u);
  const std::vector<std::string> before = names();
  for (const NonRegularTarget& target : targets) {
    StagedFile staged(target.path);
    EXPECT_FALSE(staged.isOpen()) << target.kind;
    EXPECT_TRUE(staged.path().empty()) << target.kind;
    EXPECT_EQ(staged.errorText(), "not a regular file") << target.kind;
    EXPECT_FALSE(staged.commit()) << target.kind;
    EXPECT_TRUE(unchanged(target)) << target.kind;
  }
  EXPECT_EQ(names(), before) << "no temporary file";
}

// What stands at the target is looked at again just before the move.
TEST_F(StagedFileTest, TargetThatBecameAPipeMeanwhileIsRefusedAtTheCommit) {
  const fs::path target = folder / "page.png";
  writeText(target, "old");
  {
    StagedFile staged(target);
    ASSERT_TRUE(staged.isOpen());
    writeText(staged.path(), "new");
    // The target was still a regular file when staging began, so only a second look can notice the
    // pipe. A plain rename would replace the pipe without complaint.
    fs::remove(target);
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    EXPECT_FALSE(staged.commit());
    EXPECT_EQ(staged.errorText(), "not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(target));
  EXPECT_EQ(names(), std::vector<std::string>{"page.png"});
}

TEST_F(StagedFileTest, ExclusiveCommitTakesOnlyAFreeName) {
  writeText(folder / "taken.png", "first");
  // aim.png only settles where the temporary lies and what it is called; the file itself never
  // appears, since commitExclusive names its own destination.
  StagedFile staged(folder / "aim.png");
  ASSERT_TRUE(staged.isOpen());
  writeText(staged.path(), "second");
  bool clashed = false;
  EXPECT_FALSE(staged.commitExclusive(folder / "taken.png", &clashed));
  EXPECT_TRUE(clashed);
  EXPECT_EQ(readText(folder / "taken.png"), "first");
  // A clash leaves the temporary in place, so the same object can try another name. clashed is
  // still true from the first call, which shows that success resets it.
  EXPECT_TRUE(staged.commitExclusive(folder / "free.png", &clashed));
  EXPECT_FALSE(clashed);
  EXPECT_EQ(readText(folder / "free.png"), "second");
  EXPECT_EQ(names(), (std::vector<std::string>{"free.png", "taken.png"}));
}

TEST_F(StagedFileTest, MissingFolderIsAFailureWithTheSystemsReason) {
  StagedFile staged(folder / "missing" / "page.png");
  EXPECT_FALSE(staged.isOpen());
  EXPECT_EQ(staged.error(), ENOENT);
  EXPECT_FALSE(staged.errorText().empty());
  // The null pointer goes with a length of 0, so the missing folder is the only obstacle here.
  EXPECT_FALSE(writeFileBytes(folder / "missing" / "x", nullptr, 0));
  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_TRUE(writeFileBytes(folder / "x", bytes, sizeof bytes));
  EXPECT_EQ(readText(folder / "x"), std::string("\1\2\3"));
}

TEST_F(StagedFileTest, AWriterHandedAStagedPathWritesInPlaceAndItsOwnerCommits) {
  const fs::path target = folder / "IMG_005.png";
  writeText(target, "old");
  StagedFile outer(target);
  ASSERT_TRUE(outer.isOpen());
  {
    // A writer that fails leaves the owner's file to the owner.
    StagedFile failing(outer.path());
    // Aimed at a path that is already a staging name, the second object makes no temporary of its
    // own but shares the owner's. It ends uncommitted here, yet the file must outlive it.
    EXPECT_EQ(failing.path(), outer.path());
  }
  ASSERT_TRUE(fs::exists(outer.path()));
  {
    StagedFile inner(outer.path());
    ASSERT_TRUE(inner.isOpen());
    EXPECT_EQ(inner.path(), outer.path());
    writeText(inner.path(), "new");
    EXPECT_TRUE(inner.commit());
    bool clashed = false;
    // Even after its own commit, the inner writer cannot move the shared file to another name;
    // that stays with the owner.
    EXPECT_FALSE(inner.commitExclusive(folder / "other.png", &clashed));
    EXPECT_EQ(names(), (std::vector<std::string>{fs::path(outer.path()).filename().string(),
                                                 "IMG_005.png"}));
  }
  // The inner commit reported success without touching the target; only the outer one moves the
  // content there.
  EXPECT_EQ(readText(target), "old");
  ASSERT_TRUE(outer.commit());
  EXPECT_EQ(readText(target), "new");
  EXPECT_EQ(names(), std::vector<std::string>{"IMG_005.png"});
}

TEST_F(StagedFileTest, OnlyTheLeftoversOfEndedWritersAreRemoved) {
  writeText(folder / "page.png", "kept");
  writeText(folder / ".page.png.0123456789abcdef.part", "an old leftover, never locked");
  writeText(folder / ".notes.part", "not a staging name");
  const pid_t writer = ::fork();
  if (writer == 0) {
    // Killed mid-write: no destructor, no commit.
    StagedFile staged(folder / "killed.png");
    writeText(staged.path(), "half");
    ::raise(SIGKILL);
  }
  int status = 0;
  // The child must be dead, with its half-written file left behind, before the folder is listed
  // and swept.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  StagedFile live(folder / "live.png");
  ASSERT_TRUE(live.isOpen());
  writeText(live.path(), "being written");
  // page.png, the two dotted files written above, the killed child's temporary and the live one.
  EXPECT_EQ(names().size(), 5u);

  // The two are the unlocked leftover and the killed child's file. The live temporary has the same
  // form of name but its writer still runs, and .notes.part does not fit the pattern.
  EXPECT_EQ(removeAbandonedStagedFiles(folder.string()), 2);
  const std::string livingName = fs::path(live.path()).filename().string();
  EXPECT_EQ(names(), (std::vector<std::string>{livingName, ".notes.part", "page.png"}));
  ASSERT_TRUE(live.commit());
  EXPECT_EQ(readText(folder / "live.png"), "being written");
  EXPECT_EQ(removeAbandonedStagedFiles((folder / "missing").string()), 0);
}

TEST(StagedFileName, OnlyTheNamesStagedFileGives) {
  // A dot, the target's name, a dot, 16 lowercase hex digits and .part.
  EXPECT_TRUE(isStagedFileName(".IMG_005.png.0123456789abcdef.part"));
  // A staging name may itself be the target's name, giving two dots in front and two endings.
  EXPECT_TRUE(isStagedFileName("..IMG_005.png.0123456789abcdef.part.fedcba9876543210.part"));
  // In order: no leading dot, a g among the digits, only 15 digits, no target name, no digits at
  // all, and a wrong ending.
  for (const char* name : {"IMG_005.png.0123456789abcdef.part", ".IMG.0123456789abcdeg.part",
                           ".IMG.0123456789abcde.part", ".0123456789abcdef.part", ".x.part",
                           ".IMG.0123456789abcdef.partx"}) {
    EXPECT_FALSE(isStagedFileName(name)) << name;
  }
}

}  // namespace
}  // namespace platform::files
