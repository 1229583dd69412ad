#include <gtest/gtest.h>

#include "Sha256.h"
#include "TestFiles.h"
#include "ZstdDecompressor.h"

namespace tindrel {
namespace {

using test::Bytes;

struct ZstdCase {
  const char* name;
  void (*damage)(Bytes&);
  int copies;  // of the archive in the output; 0: the package is refused
};

class ZstdDecompressorTest : public ::testing::TestWithParam<ZstdCase> {};

TEST_P(ZstdDecompressorTest, DecompressesWholePackagesOnly) {
  test::ScratchFolder folder;
  // Half compressible, half not, and larger than the decoder's buffers.
  Bytes archive = test::randomBytes(600000, 7);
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
    EXPECT_EQ(toHex(digest), test::sha256Hex(folder.file("out.tar")));
  } else {
    EXPECT_EQ(result, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Packages, ZstdDecompressorTest,
    ::testing::Values(ZstdCase{"Whole", [](Bytes&) {}, 1},
                      ZstdCase{"TwoFrames",
                               [](Bytes& p) {
                                 const Bytes copy = p;
                                 p.insert(p.end(), copy.begin(), copy.end());
                               },
                               2},
                      ZstdCase{"CutShort", [](Bytes& p) { p.resize(p.size() * 2 / 3); }, 0},
                      ZstdCase{"LastByteMissing", [](Bytes& p) { p.pop_back(); }, 0},
                      ZstdCase{"Empty", [](Bytes& p) { p.clear(); }, 0},
                      ZstdCase{"NotZstd", [](Bytes& p) { p[0] ^= 0xff; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZstdDecompressor, MissingPackageFails) {
  test::ScratchFolder folder;
  Sha256Digest digest{};
  EXPECT_EQ(decompressFull(folder.file("none.zst").c_str(), folder.file("out.tar").c_str(),
                           digest.data()),
            -1);
}

}  // namespace
}  // namespace tindrel
