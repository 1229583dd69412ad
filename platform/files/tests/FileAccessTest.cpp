#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/FileAccess.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("file-access-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
  }

  fs::path folder;
};

TEST_F(FileAccessTest, StatusTellsTypeSizeOwnerAndNamesAndReportsWhatIsMissing) {
  std::ofstream(folder / "file", std::ios::binary) << "12345";
  fs::create_hard_link(folder / "file", folder / "second name");
  const auto file = statusOf((folder / "file").string());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->type, FileType::Regular);
  EXPECT_EQ(file->size, 5u);
  EXPECT_EQ(file->owner, ::geteuid());
  EXPECT_EQ(file->links, 2u);
  EXPECT_GT(file->modifiedSeconds, 0);
  EXPECT_LT(file->modifiedNanoseconds, 1000000000);
  const auto opened = openToRead((folder / "file").string());
  ASSERT_TRUE(opened.valid());
  const auto same = statusOf(opened.get());
  ASSERT_TRUE(same);
  EXPECT_EQ(same->size, 5u);

  const auto inner = statusOf(folder.string());
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->type, FileType::Folder);
  const auto device = statusOf("/dev/null");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->type, FileType::Other);

  errno = 0;
  EXPECT_FALSE(statusOf((folder / "missing").string()));
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_FALSE(openToRead((folder / "missing").string()).valid());
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileAccessTest, WrittenBytesReadBackWholeInPiecesAndFromAnOffset) {
  std::string text(300000, '\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + i / 251);
  std::string path = (folder / "TVKXXXXXX.bmp").string();
  FileDescriptor written = createUniqueFile(path, 4);
  ASSERT_TRUE(written.valid());
  EXPECT_EQ(fs::path(path).extension(), ".bmp");
  EXPECT_NE(fs::path(path).filename(), "TVKXXXXXX.bmp");
  EXPECT_EQ(modeOf(path), 0600u);
  ASSERT_TRUE(writeAll(written.get(), text.data(), text.size()));
  EXPECT_TRUE(written.close());
  EXPECT_FALSE(written.valid());
  EXPECT_EQ(contentsOf(path), text);

  const FileDescriptor reading = openToReadWithoutWaiting(path);
  ASSERT_TRUE(reading.valid());
  std::string back;
  char piece[4096];
  for (ssize_t count; (count = readSome(reading.get(), piece, sizeof piece)) > 0;)
    back.append(piece, static_cast<size_t>(count));
  EXPECT_EQ(back, text);
  char tail[10];
  ASSERT_EQ(readSomeAt(reading.get(), tail, sizeof tail, 1000), 10);
  EXPECT_EQ(std::string(tail, 10), text.substr(1000, 10));
  // The descriptor's own position stayed at the end.
  EXPECT_EQ(readSome(reading.get(), piece, sizeof piece), 0);

  EXPECT_EQ(readSome(-1, piece, sizeof piece), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(writeAll(-1, text.data(), 1));
  EXPECT_EQ(errno, EBADF);
}

TEST_F(FileAccessTest, AFullFileRefusesTheWrite) {
  const FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.valid());
  EXPECT_FALSE(writeAll(full.get(), "x", 1));
  EXPECT_EQ(errno, ENOSPC);
}

TEST_F(FileAccessTest, UniqueFilesNeverShareAName) {
  std::string first = (folder / "TVKXXXXXX.bmp").string();
  std::string second = first;
  const FileDescriptor a = createUniqueFile(first, 4);
  const FileDescriptor b = createUniqueFile(second, 4);
  ASSERT_TRUE(a.valid() && b.valid());
  EXPECT_NE(first, second);
  std::string noPattern = (folder / "plain.bmp").string();
  EXPECT_FALSE(createUniqueFile(noPattern, 4).valid());
  EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileAccessTest, UnnamedFilesLeaveNothingInTheFolder) {
  const FileDescriptor unnamed = createUnnamedFile(folder.string());
  ASSERT_TRUE(unnamed.valid());
  ASSERT_TRUE(writeAll(unnamed.get(), "abc", 3));
  char back[3];
  EXPECT_EQ(readSomeAt(unnamed.get(), back, 3, 0), 3);
  EXPECT_EQ(std::string(back, 3), "abc");
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(createUnnamedFile((folder / "missing").string()).valid());
}

TEST_F(FileAccessTest, PrivateFoldersAreMadeOwnerOnlyAndNeverFollowALink) {
  const fs::path nested = folder / "a" / "b" / "c";
  createPrivateFolders(nested.string());
  ASSERT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(modeOf(folder / "a"), 0700u);
  EXPECT_EQ(modeOf(nested), 0700u);
  EXPECT_TRUE(createPrivateFolder(nested.string()));  // there already
  EXPECT_FALSE(createPrivateFolder((folder / "missing" / "inner").string()));
  EXPECT_EQ(errno, ENOENT);

  const FileDescriptor top = openFolder(folder.string());
  ASSERT_TRUE(top.valid());
  const FileDescriptor made = openPrivateSubfolder(top.get(), "made");
  ASSERT_TRUE(made.valid());
  EXPECT_EQ(modeOf(folder / "made"), 0700u);
  EXPECT_TRUE(openPrivateSubfolder(top.get(), "made").valid());
  fs::create_directory_symlink(nested, folder / "link");
  EXPECT_FALSE(openPrivateSubfolder(top.get(), "link").valid());
  std::ofstream(folder / "file") << "x";
  EXPECT_FALSE(openPrivateSubfolder(top.get(), "file").valid());
  EXPECT_FALSE(openFolder((folder / "file").string()).valid());
  EXPECT_EQ(errno, ENOTDIR);
}

TEST_F(FileAccessTest, PrivateFilesAppendAreOwnerOnlyAndNeverFollowALink) {
  const FileDescriptor top = openFolder(folder.string());
  ASSERT_TRUE(top.valid());
  for (const char* line : {"one\n", "two\n"}) {
    const FileDescriptor log = openPrivateFileToAppend(top.get(), "log");
    ASSERT_TRUE(log.valid());
    ASSERT_TRUE(writeAll(log.get(), line, 4));
  }
  EXPECT_EQ(contentsOf(folder / "log"), "one\ntwo\n");
  EXPECT_EQ(modeOf(folder / "log"), 0600u);
  fs::create_symlink(folder / "log", folder / "link");
  EXPECT_FALSE(openPrivateFileToAppend(top.get(), "link").valid());
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(contentsOf(folder / "log"), "one\ntwo\n");
}

TEST_F(FileAccessTest, PipesCarryBytesAndExchangedPathsSwapPlaces) {
  FileDescriptor readEnd;
  FileDescriptor writeEnd;
  ASSERT_TRUE(createPipe(readEnd, writeEnd));
  ASSERT_TRUE(writeAll(writeEnd.get(), "ping", 4));
  writeEnd.close();
  char back[8];
  EXPECT_EQ(readSome(readEnd.get(), back, sizeof back), 4);
  EXPECT_EQ(readSome(readEnd.get(), back, sizeof back), 0);

  fs::create_directory(folder / "first");
  std::ofstream(folder / "first" / "in first") << "1";
  std::ofstream(folder / "second") << "2";
  const int exchanged = exchangePaths((folder / "first").string(), (folder / "second").string());
  if (exchanged == EINVAL || exchanged == ENOSYS || exchanged == ENOTSUP)
    GTEST_SKIP() << "the file system cannot exchange paths";
  ASSERT_EQ(exchanged, 0);
  EXPECT_TRUE(fs::exists(folder / "second" / "in first"));
  EXPECT_EQ(contentsOf(folder / "first"), "2");
  EXPECT_EQ(exchangePaths((folder / "missing").string(), (folder / "first").string()), ENOENT);
}

TEST_F(FileAccessTest, DescriptorsMoveAndCloseOnce) {
  FileDescriptor first = openFolder(folder.string());
  ASSERT_TRUE(first.valid());
  const int number = first.get();
  FileDescriptor second = std::move(first);
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.get(), number);
  first = openFolder(folder.string());
  first = std::move(second);  // the one held before is closed
  EXPECT_EQ(first.get(), number);
  const int released = first.release();
  EXPECT_FALSE(first.valid());
  EXPECT_TRUE(first.close());
  EXPECT_EQ(::close(released), 0);
}

}  // namespace
}  // namespace platform::files
