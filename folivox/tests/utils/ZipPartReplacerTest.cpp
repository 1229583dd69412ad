/*
 * Runs ZipPartReplacer::replaceParts on a small package built by Python and checks the written
 * target or the reported error. Before a test body runs, SetUp leaves the package on disk at
 * source and a copy of it in bytes. The refusal test patches copies of bytes and writes them over
 * source, while the other tests leave the package as it was made. Offsets into the raw archive are
 * read little-endian through le().
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ExternalTool.h"
#include "FileSizeLimit.h"
#include "TemporaryFolderTest.h"
#include "ZipArchiveReading.h"
#include "archive/ZipPackage.h"
#include "utils/ZipPartReplacer.h"

namespace {

using folivox::testing::le;
using folivox::testing::readWholeFile;

class ZipPartReplacerTest : public folivox::testing::TemporaryFolderTest {
 protected:
  // A package as a streaming writer makes it: data descriptors after every entry, one entry
  // stored, the others deflated.
  void SetUp() override {
    // Stream offers no seeking, so zipfile cannot go back to fill sizes into a local header and
    // has to put them in a descriptor behind the data.
    static const char* make = R"(
import io, sys, zipfile
class Stream(io.RawIOBase):
    def __init__(self, f): self.f = f
    def writable(self): return True
    def write(self, b): return self.f.write(b)
with open(sys.argv[1], "wb") as f:
    with zipfile.ZipFile(Stream(f), "w") as z:
        z.writestr("xl/worksheets/sheet1.xml", b"<old/>" * 500, zipfile.ZIP_DEFLATED)
        z.writestr("b/stored.bin", bytes(range(256)), zipfile.ZIP_STORED)
        z.writestr("c.txt", "keep me " * 100, zipfile.ZIP_DEFLATED)
)";
    source = path("source.zip");
    ASSERT_EQ(folivox::testing::runTool("/usr/bin/python3", {"-c", make, source}).exitCode, 0);
    bytes = readWholeFile(source);
    // Byte 8 of a central directory header starts the flags, where bit 3 announces a descriptor. A
    // Python that wrote the sizes up front would fail here instead of quietly weakening the tests.
    ASSERT_EQ(le(bytes, bytes.indexOf("PK\x01\x02") + 8, 2) & 0x08, 0x08u);  // descriptors
  }
  static QByteArray entry(const QString& archive, const char* name) {
    std::string contents, error;
    platform::archive::readZipEntry(QFile::encodeName(archive).toStdString(), name, &contents,
                                    &error);
    return QByteArray::fromStdString(contents);
  }
  void writeSource(const QByteArray& content) {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }

  QString source;
  QByteArray bytes;
};

TEST_F(ZipPartReplacerTest, OnePartIsReplacedAndTheOthersKeepTheirBytes) {
  const QString target = path("target.zip");
  QString error;
  ASSERT_TRUE(ZipPartReplacer::replaceParts(source, target,
                                            {{"xl/worksheets/sheet1.xml", "<new>ü</new>"}}, &error))
      << error.toStdString();
  EXPECT_EQ(entry(target, "xl/worksheets/sheet1.xml"), "<new>ü</new>");
  EXPECT_EQ(entry(target, "b/stored.bin"), entry(source, "b/stored.bin"));
  EXPECT_EQ(entry(target, "c.txt"), QByteArray("keep me ").repeated(100));
  // The later entries, headers, data and descriptors, follow in the very bytes they had.
  const int later = bytes.indexOf("b/stored.bin") - 30;
  // The directory's offset stands at byte 16 of the 22-byte end record, 6 bytes before the end.
  // The slice below starts at the second entry's 30-byte fixed header and stops where the
  // directory begins.
  const int directory = int(le(bytes, bytes.size() - 6, 4));
  EXPECT_TRUE(readWholeFile(target).contains(bytes.mid(later, directory - later)));
  FOLIVOX_RUN_TOOL(check, "unzip", {"-tq", target});
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(ZipPartReplacerTest, WhatIsNoPlainPackageIsRefused) {
  // The first central header belongs to sheet1.xml, written first. Relative to it, bit 0 at byte 8
  // means encrypted, a compressed size of all ones at byte 20 means ZIP64, and byte 42 holds the
  // local header's offset, here 0x10000000.
  const int central = bytes.indexOf("PK\x01\x02");
  QByteArray encrypted = bytes;
  encrypted[central + 8] = char(encrypted[central + 8] | 0x01);
  QByteArray zip64 = bytes;
  zip64.replace(central + 20, 4, QByteArray(4, '\xFF'));
  QByteArray pastTheEnd = bytes;
  pastTheEnd.replace(central + 42, 4, QByteArray("\x00\x00\x00\x10", 4));
  const struct {
    const char* name;
    QByteArray content;
    const char* part;
    const char* reason;
  } cases[] = {
      {"no ZIP", "just text", "xl/worksheets/sheet1.xml", "not a ZIP package"},
      {"cut short", bytes.left(bytes.size() - 30), "xl/worksheets/sheet1.xml", "not a ZIP"},
      {"missing part", bytes, "xl/other.xml", "xl/other.xml is not in the package"},
      {"encrypted", encrypted, "xl/worksheets/sheet1.xml", "encrypted"},
      {"ZIP64 sizes", zip64, "xl/worksheets/sheet1.xml", "ZIP64"},
      {"header past the end", pastTheEnd, "xl/worksheets/sheet1.xml", "broken local header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeSource(c.content);
    QString error;
    EXPECT_FALSE(
        ZipPartReplacer::replaceParts(source, path("target.zip"), {{c.part, "x"}}, &error));
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
  }
}

TEST_F(ZipPartReplacerTest, AFullDiskFailsTheWrite) {
  QString error;
  bool replaced;
  {
    // The 256 stored bytes of b/stored.bin alone exceed 200, so the outcome does not hang on how
    // well the 5000 equal letters compress.
    const FileSizeLimit limit(200);
    replaced = ZipPartReplacer::replaceParts(source, path("target.zip"),
                                             {{"c.txt", QByteArray(5000, 'z')}}, &error);
  }
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
