// A disk that fills up while the new archive is written fails the prepare phase.
#include <gtest/gtest.h>

#include <filesystem>

#include "DeltaPatcher.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "ZstdDecompressor.h"

namespace tindrel {
namespace {

// One way of producing out.tar in the given folder. `prepare` is a plain function pointer, so the
// lambdas in the table must not capture anything; it returns the code of the function under test.
struct FullDiskCase {
  const char* name;
  friend void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }
  int (*prepare)(const test::ScratchFolder& folder, std::uint8_t digest[32]);
};

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

// Both cases share the same inputs: a delta patch and a zstd package that each rebuild the
// 600000-byte new.tar. Random bytes keep the two from shrinking to something small.
TEST_P(FullDiskTest, FailsWithMinusOne) {
  test::ScratchFolder folder;
  const test::Bytes archive = test::randomBytes(600000, 11);
  test::writeFile(folder.file("old.tar"), test::randomBytes(1000, 12));
  test::writeFile(folder.file("new.tar"), archive);
  ASSERT_EQ(test::runTool({"xdelta3", "-e", "-f", "-s", folder.file("old.tar"),
                           folder.file("new.tar"), folder.file("patch.vcdiff")}),
            0);
  ASSERT_EQ(test::runTool(
                {"zstd", "-q", "-f", folder.file("new.tar"), "-o", folder.file("full.tar.zst")}),
            0);
  // Left uninitialised because the test looks at the return code and the missing file, not at the
  // digest.
  std::uint8_t digest[32];
  // Has to come after the inputs are written, since new.tar alone is three times the limit. With
  // 200000 bytes allowed, the output fails part way through its 600000 bytes, after some of it may
  // already be on disk.
  FileSizeLimit disk(200000);
  EXPECT_EQ(GetParam().prepare(folder, digest), -1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.tar")));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FullDiskTest,
    ::testing::Values(FullDiskCase{"Delta",
                                   [](const test::ScratchFolder& f, std::uint8_t d[32]) {
                                     return applyDeltaPatch(f.file("old.tar").c_str(),
                                                            f.file("patch.vcdiff").c_str(),
                                                            f.file("out.tar").c_str(), d);
                                   }},
                      FullDiskCase{"Full",
                                   [](const test::ScratchFolder& f, std::uint8_t d[32]) {
                                     // The full package needs no old archive, so this case reaches
                                     // the limit through decompression alone.
                                     return decompressFull(f.file("full.tar.zst").c_str(),
                                                           f.file("out.tar").c_str(), d);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindrel
