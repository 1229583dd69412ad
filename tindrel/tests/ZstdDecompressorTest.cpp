/*
 * Packs archives with the zstd tool, alters some of the packed bytes, and checks that
 * decompressFull either writes the complete output with a matching digest or returns -1. Each
 * parameterised case supplies a damage function, applied between packing and unpacking, and the
 * number of archive copies expected afterwards. The plain tests cover the output size limit and a
 * package that does not exist. Files live in a scratch folder per test, and the zstd program must
 * be in PATH.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Sha256.h"
#include "TestFiles.h"
#include "ZstdDecompressor.h"

namespace tindrel {
namespace {

using test::Bytes;

// A skippable frame carrying `payload`: data a decoder passes over.
Bytes skippableFrame(const std::string& payload) {
  Bytes frame{0x50, 0x2a, 0x4d, 0x18};
  // The length field is four bytes, lowest first: the 7 bytes of "no data" give 07 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) frame.push_back((payload.size() >> shift) & 0xff);
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

struct ZstdCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and shows the name when a case fails.
  friend void PrintTo(const ZstdCase& c, std::ostream* os) { *os << c.name; }
  // A plain function pointer, so the lambdas in the case list cannot capture anything.
  void (*damage)(Bytes&);
  int copies;  // of the archive in the output; 0: the package is refused
};

class ZstdDecompressorTest : public ::testing::TestWithParam<ZstdCase> {};

TEST_P(ZstdDecompressorTest, DecompressesWholePackagesOnly) {
  test::ScratchFolder folder;
  // Half compressible, half not, and larger than the decoder's buffers.
  Bytes archive = test::randomBytes(600000, 7);
  // The 600000 random bytes barely shrink, so a package cut to two thirds still ends in the middle
  // of compressed data.
  archive.resize(1300000, 0x11);
  test::writeFile(folder.file("full.tar"), archive);
  ASSERT_EQ(test::runTool(
                {"zstd", "-q", "-f", folder.file("full.tar"), "-o", folder.file("full.tar.zst")}),
            0);
  Bytes package = test::readFile(folder.file("full.tar.zst"));
  GetParam().damage(package);
  test::writeFile(folder.file("full.tar.zst"), package);

  Sha256Digest digest{};
  const int result = decompressFull(folder.file("full.tar.zst").c_str(),
                                    folder.file("out.tar").c_str(), digest.data());
  if (GetParam().copies > 0) {
    ASSERT_EQ(result, 0);
    Bytes expected;
    for (int i = 0; i < GetParam().copies; ++i) {
      expected.insert(expected.end(), archive.begin(), archive.end());
    }
    EXPECT_TRUE(test::readFile(folder.file("out.tar")) == expected);
    // The digest covers the unpacked output, not the package.
    EXPECT_EQ(toHex(digest), test::sha256Hex(folder.file("out.tar")));
  } else {
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.tar")));
  }
}

// The last argument turns each case name into part of the test name, so names must be unique and
// free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Packages, ZstdDecompressorTest,
    ::testing::Values(ZstdCase{"Whole", [](Bytes&) {}, 1},
                      ZstdCase{"TwoFrames",
                               [](Bytes& p) {
                                 // The copy is needed because a vector must not be given its own
                                 // range to insert.
                                 const Bytes copy = p;
                                 p.insert(p.end(), copy.begin(), copy.end());
                               },
                               2},
                      ZstdCase{"CutShort", [](Bytes& p) { p.resize(p.size() * 2 / 3); }, 0},
                      ZstdCase{"LastByteMissing", [](Bytes& p) { p.pop_back(); }, 0},
                      ZstdCase{"Empty", [](Bytes& p) { p.clear(); }, 0},
                      ZstdCase{"SkippableOnly", [](Bytes& p) { p = skippableFrame("no data"); }, 0},
                      ZstdCase{"SkippableThenData",
                               [](Bytes& p) {
                                 const Bytes skip = skippableFrame("meta");
                                 p.insert(p.begin(), skip.begin(), skip.end());
                               },
                               1},
                      ZstdCase{"NotZstd", [](Bytes& p) { p[0] ^= 0xff; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A tiny package that expands far beyond the archive the manifest declares.
TEST(ZstdDecompressor, StopsAtTheDeclaredSize) {
  test::ScratchFolder folder;
  test::writeFile(folder.file("zeros"), Bytes(64 << 20, 0));
  ASSERT_EQ(test::runTool(
                {"zstd", "-q", "-19", "-f", folder.file("zeros"), "-o", folder.file("bomb.zst")}),
            0);
  // Shows that the input is tiny, so the refusal below can only come from the output size:
  // 67108864 bytes against a limit of 1048576.
  ASSERT_LT(std::filesystem::file_size(folder.file("bomb.zst")), 10000u);
  Sha256Digest digest{};
  EXPECT_EQ(decompressFull(folder.file("bomb.zst").c_str(), folder.file("out.tar").c_str(),
                           digest.data(), 1 << 20),
            -1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.tar")));
  // Exactly the declared size is fine.
  EXPECT_EQ(decompressFull(folder.file("bomb.zst").c_str(), folder.file("out.tar").c_str(),
                           digest.data(), 64 << 20),
            0);
}

TEST(ZstdDecompressor, MissingPackageFails) {
  test::ScratchFolder folder;
  Sha256Digest digest{};
  EXPECT_EQ(decompressFull(folder.file("none.zst").c_str(), folder.file("out.tar").c_str(),
                           digest.data()),
            -1);
}

}  // namespace
}  // namespace tindrel
