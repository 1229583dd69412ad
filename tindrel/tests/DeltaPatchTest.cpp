// Patches made by Debian's xdelta3 tool, decoded byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DeltaPatcher.h"
#include "Sha256.h"
#include "TestFiles.h"
#include "VcdiffError.h"

namespace tindrel {
namespace {

using test::Bytes;

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return Bytes(bytes.begin() + from, bytes.begin() + from + count);
}

// An old archive of 3 MiB and a new one that moves, repeats, drops and adds pieces of it, so
// that copies reach across source blocks, back into the target and into fresh data.
struct Archives {
  Bytes oldArchive = test::randomBytes(3 << 20, 1);
  Bytes newArchive = concat({slice(oldArchive, 2 << 20, 700000), test::randomBytes(5000, 2),
                             slice(oldArchive, 100, 1500000), Bytes(70000, 0x5a),
                             slice(oldArchive, 100, 300000), slice(oldArchive, 3000000, 145000)});
};

// Writes old.tar, new.tar and their patch.vcdiff, made by xdelta3 with `flags`.
bool writePatch(const test::ScratchFolder& folder, const Archives& archives,
                const std::vector<std::string>& flags) {
  test::writeFile(folder.file("old.tar"), archives.oldArchive);
  test::writeFile(folder.file("new.tar"), archives.newArchive);
  std::vector<std::string> command{"xdelta3", "-e", "-f"};
  command.insert(command.end(), flags.begin(), flags.end());
  command.insert(command.end(), {"-s", folder.file("old.tar"), folder.file("new.tar"),
                                 folder.file("patch.vcdiff")});
  return test::runTool(command) == 0;
}

struct PatchCase {
  const char* name;
  friend void PrintTo(const PatchCase& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> flags;
};

class DeltaPatchTest : public ::testing::TestWithParam<PatchCase> {};

TEST_P(DeltaPatchTest, RebuildsTheNewArchiveExactly) {
  test::ScratchFolder folder;
  const Archives archives;
  ASSERT_TRUE(writePatch(folder, archives, GetParam().flags));

  Sha256Digest digest{};
  ASSERT_EQ(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            0);
  EXPECT_TRUE(test::readFile(folder.file("out.tar")) == archives.newArchive);
  EXPECT_EQ(toHex(digest), test::sha256Hex(folder.file("new.tar")));
}

INSTANTIATE_TEST_SUITE_P(
    XdeltaSettings, DeltaPatchTest,
    ::testing::Values(PatchCase{"Defaults", {}},  // application header and LZMA sections
                      PatchCase{"NoSecondary", {"-S", "none"}}, PatchCase{"NoChecksum", {"-n"}},
                      PatchCase{"NoApplicationHeader", {"-A"}},
                      PatchCase{"ManySmallWindows", {"-W", "16384"}},
                      PatchCase{"SmallSourceWindow", {"-B", "1048576"}},
                      PatchCase{"BestCompression", {"-9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A patch of exactly 1 MiB: its last read is empty and must still end the patch cleanly.
TEST(DeltaPatch, PatchOfExactlyOneMebibyte) {
  test::ScratchFolder folder;
  const Bytes oldArchive = test::randomBytes(4096, 3);
  test::writeFile(folder.file("old.tar"), oldArchive);
  // Fresh data cannot be compressed: the patch grows byte for byte with the new archive.
  std::size_t newSize = 1 << 20;
  std::uintmax_t patchSize = 0;
  for (int attempt = 0; attempt < 8 && patchSize != (1u << 20); ++attempt) {
    test::writeFile(folder.file("new.tar"), test::randomBytes(newSize, 4));
    ASSERT_EQ(test::runTool({"xdelta3", "-e", "-f", "-S", "none", "-s", folder.file("old.tar"),
                             folder.file("new.tar"), folder.file("patch.vcdiff")}),
              0);
    patchSize = std::filesystem::file_size(folder.file("patch.vcdiff"));
    newSize = newSize + (1u << 20) - static_cast<std::size_t>(patchSize);
  }
  ASSERT_EQ(patchSize, 1u << 20);
  Sha256Digest digest{};
  ASSERT_EQ(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            0);
  EXPECT_TRUE(test::readFile(folder.file("out.tar")) == test::readFile(folder.file("new.tar")));
}

// Broken or unsupported patches fail with a negative code instead of producing an archive.
struct BrokenPatchCase {
  const char* name;
  friend void PrintTo(const BrokenPatchCase& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> flags;
  void (*damage)(Bytes&);
};

class BrokenPatchTest : public ::testing::TestWithParam<BrokenPatchCase> {};

TEST_P(BrokenPatchTest, FailsWithANegativeCode) {
  test::ScratchFolder folder;
  const Archives archives;
  ASSERT_TRUE(writePatch(folder, archives, GetParam().flags));
  Bytes patch = test::readFile(folder.file("patch.vcdiff"));
  GetParam().damage(patch);
  test::writeFile(folder.file("patch.vcdiff"), patch);

  Sha256Digest digest{};
  EXPECT_LT(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.tar")));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenPatchTest,
    ::testing::Values(
        // An ADD byte changed in an uncompressed patch: only the Adler-32 check sees it.
        BrokenPatchCase{"FlippedDataByte",
                        {"-S", "none"},
                        [](Bytes& patch) { patch[patch.size() / 2] ^= 0x40; }},
        BrokenPatchCase{"CutShort", {}, [](Bytes& patch) { patch.resize(patch.size() - 100); }},
        BrokenPatchCase{"CutInHeader", {}, [](Bytes& patch) { patch.resize(6); }},
        BrokenPatchCase{"NotVcdiff", {}, [](Bytes& patch) { patch[0] = 'P'; }},
        BrokenPatchCase{"DamagedLzmaSection",
                        {},
                        [](Bytes& patch) {
                          for (std::size_t i = 60; i < 200; ++i) patch[i] ^= 0xff;
                        }},
        BrokenPatchCase{"DjwSecondary", {"-S", "djw"}, [](Bytes&) {}},
        BrokenPatchCase{"FgkSecondary", {"-S", "fgk"}, [](Bytes&) {}},
        BrokenPatchCase{"TrailingGarbage",
                        {},
                        [](Bytes& patch) {
                          patch.insert(patch.end(), {0x01, 0x02, 0x03});
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// A patch is held to the archive size the manifest declares, however much it would write.
TEST(DeltaPatch, StopsAtTheDeclaredSize) {
  test::ScratchFolder folder;
  const Archives archives;
  ASSERT_TRUE(writePatch(folder, archives, {}));
  Sha256Digest digest{};
  const std::uint64_t size = archives.newArchive.size();
  EXPECT_EQ(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data(), size - 1),
            -1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.tar")));
  EXPECT_EQ(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data(), size),
            0);
}

// Found by the fuzzer: an empty ADD in a window with no data section passed a null pointer to
// memcpy (undefined behaviour, reported by the sanitizer build). The window is refused cleanly.
TEST(DeltaPatch, EmptyAddWithoutDataIsRefusedCleanly) {
  test::ScratchFolder folder;
  std::string source;
  for (int i = 1; i <= 20000; ++i) source += std::to_string(i) + "\n";
  test::writeText(folder.file("old.tar"), source);
  test::writeFile(folder.file("patch.vcdiff"),
                  {214, 195, 196, 0,   0,  1,   134, 210, 94, 0,  19,  132, 193, 43,  0,   0,  8,
                   4,   1,   0,   127, 16, 188, 70,  56,  0,  35, 129, 214, 117, 129, 234, 54, 0});
  Sha256Digest digest{};
  EXPECT_EQ(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            vcdiff::kInvalidInput);
}

TEST(DeltaPatch, OldArchiveShorterThanThePatchExpects) {
  test::ScratchFolder folder;
  const Archives archives;
  ASSERT_TRUE(writePatch(folder, archives, {}));
  test::writeFile(folder.file("old.tar"), slice(archives.oldArchive, 0, 1 << 20));
  Sha256Digest digest{};
  EXPECT_LT(applyDeltaPatch(folder.file("old.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            0);
}

TEST(DeltaPatch, MissingOldArchiveFailsWithMinusOne) {
  test::ScratchFolder folder;
  test::writeFile(folder.file("patch.vcdiff"), Bytes{0xd6, 0xc3, 0xc4, 0x00, 0x00});
  Sha256Digest digest{};
  EXPECT_EQ(applyDeltaPatch(folder.file("missing.tar").c_str(), folder.file("patch.vcdiff").c_str(),
                            folder.file("out.tar").c_str(), digest.data()),
            -1);
}

}  // namespace
}  // namespace tindrel
