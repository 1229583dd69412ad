/*
 * Builds archives from files in a scratch folder and compares them with the tar layout byte by
 * byte, then lets the system's tar list one. put creates an input file, archive writes the list
 * and returns the finished archive's bytes, and field cuts a piece out by its 512-byte block and
 * offset. Inputs have to be put before archive is called, since a listed file that is missing is
 * skipped without an error.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "services/update/TarCreator.h"

namespace {

using Quendal::TarCreator;

class TarCreatorTest : public ::testing::Test {
 protected:
  void put(const QString& relative, const QByteArray& content) {
    const QString path = folder_.path() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // Archives the list's lines from the folder "app" under the scratch folder.
  QByteArray archive(const QStringList& lines, bool expectCreated = true) {
    put("list.txt", lines.join("\n").toUtf8());
    const QString out = folder_.path() + "/out.tar";
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(TarCreator::create(out, folder_.path() + "/list.txt", folder_.path(), "app"),
              expectCreated);
    QFile file(out);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }
  static QByteArray field(const QByteArray& tar, int block, int offset, int length) {
    return tar.mid(block * 512 + offset, length);
  }

  QTemporaryDir folder_;
};

TEST_F(TarCreatorTest, HeadersCarryFixedModesOwnersAndTime) {
  put("app/a.dll", "abc");
  const QByteArray tar = archive({"app/a.dll"});
  // One header block, one data block and two end blocks make 2048 bytes, which are padded to a
  // full record of 10240.
  ASSERT_EQ(tar.size(), 10240);
  // The explicit length keeps the NUL in the comparison; without it the text would end there.
  EXPECT_EQ(field(tar, 0, 0, 10), QByteArray("app/a.dll\0", 10));
  EXPECT_EQ(field(tar, 0, 100, 8), QByteArray("0000644\0", 8));
  // The literal is split because \0 followed directly by more zeros would be read as one longer
  // octal escape.
  EXPECT_EQ(field(tar, 0, 108, 16), QByteArray("0000000\0"
                                               "0000000\0",
                                               16));
  EXPECT_EQ(field(tar, 0, 124, 12), QByteArray("00000000003\0", 12));
  // Octal 7033241600 is 946684800 seconds, the start of 2000-01-01 in UTC, so the file's own time
  // does not reach the archive.
  EXPECT_EQ(field(tar, 0, 136, 12), QByteArray("07033241600\0", 12));
  EXPECT_EQ(field(tar, 0, 156, 1), "0");
  EXPECT_EQ(field(tar, 0, 257, 8), QByteArray("ustar  \0", 8));
  unsigned sum = 0;
  QByteArray header = tar.left(512);
  // The tar checksum is taken with its own eight bytes counted as blanks. It is stored as six
  // octal digits, a NUL and a space.
  header.replace(148, 8, "        ");
  for (char c : header) sum += static_cast<unsigned char>(c);
  EXPECT_EQ(field(tar, 0, 148, 8), QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ');
  EXPECT_EQ(field(tar, 1, 0, 3), "abc");
}

struct NameCase {
  int length;
  bool longLink;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.length; }
};

class TarNameTest : public TarCreatorTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TarNameTest, LongNamesGetTheirOwnRecord) {
  // The four characters of "app/" count towards the length, so the whole name has exactly the
  // length of the case.
  const QString name = "app/" + QString(GetParam().length - 4, 'n');
  put(name, "x");
  const QByteArray tar = archive({name});
  if (GetParam().longLink) {
    EXPECT_EQ(field(tar, 0, 0, 14), QByteArray("././@LongLink\0", 14));
    EXPECT_EQ(field(tar, 0, 156, 1), "L");
    // The size includes the closing NUL: for a name of 101 bytes it is 102, octal 146, written as
    // 00000000146.
    EXPECT_EQ(field(tar, 0, 124, 12),
              QByteArray::number(GetParam().length + 1, 8).rightJustified(11, '0') + '\0');
    EXPECT_EQ(field(tar, 1, 0, GetParam().length + 1), name.toUtf8() + '\0');
    // Block 0 is the long name's header and block 1 holds the name, which fits even at 251 bytes.
    // The file's real header follows in block 2 with the first 100 bytes of the name.
    EXPECT_EQ(field(tar, 2, 0, 100), name.toUtf8().left(100));
  } else {
    // A name of 100 bytes fills the field completely and leaves no room for a NUL.
    EXPECT_EQ(field(tar, 0, 0, 100), name.toUtf8());
    EXPECT_EQ(field(tar, 0, 156, 1), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, TarNameTest,
                         ::testing::Values(NameCase{100, false}, NameCase{101, true},
                                           NameCase{250, true}),
                         [](const auto& info) { return std::to_string(info.param.length); });

struct SizeCase {
  int fileSize;
  int archiveSize;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.fileSize; }
};

class TarSizeTest : public TarCreatorTest, public ::testing::WithParamInterface<SizeCase> {};

// With 8704 bytes of data the sum is 512 + 8704 + 1024 = 10240, exactly one record. With 9728 it
// is 11264, so a second record is needed and the archive grows to 20480.
TEST_P(TarSizeTest, PadsDataAndRecords) {
  put("app/f", QByteArray(GetParam().fileSize, 'f'));
  EXPECT_EQ(archive({"app/f"}).size(), GetParam().archiveSize);
}

// Header plus data blocks, two end blocks, then zero blocks to a multiple of 10240 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, TarSizeTest,
                         ::testing::Values(SizeCase{0, 10240}, SizeCase{512, 10240},
                                           SizeCase{513, 10240},
                                           SizeCase{10240 - 1024 - 512, 10240},
                                           SizeCase{10240 - 512, 20480}),
                         [](const auto& info) { return std::to_string(info.param.fileSize); });

TEST_F(TarCreatorTest, ListRootStandsForTheLocalFolder) {
  put("app/a.dll", "remapped");
  put("app-5/b.dll", "kept");
  // The list says app-4 while the file lies in app: the content comes from the local folder and
  // the archive keeps the listed name. app-5 is read from its own folder. Blanks around a line and
  // empty lines do not count.
  const QByteArray tar = archive({"  app-4/a.dll  ", "", "app-5/b.dll", "app-4/missing"});
  EXPECT_EQ(field(tar, 0, 0, 12), QByteArray("app-4/a.dll\0", 12));
  EXPECT_EQ(field(tar, 1, 0, 8), "remapped");
  EXPECT_EQ(field(tar, 2, 0, 12), QByteArray("app-5/b.dll\0", 12));
  EXPECT_EQ(field(tar, 3, 0, 4), "kept");
  EXPECT_EQ(field(tar, 4, 0, 512), QByteArray(512, '\0'));  // the missing file was skipped
}

TEST_F(TarCreatorTest, GnuTarListsAndUnpacksIt) {
  put("app/bin/folivox", "#!/bin/sh\n");
  // The owner alone has rights here, yet the listing below shows rwxr-xr-x: the execute bit
  // selects a fixed mode instead of the file's rights being copied.
  QFile::setPermissions(folder_.path() + "/app/bin/folivox",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // This name has 4 + 150 + 9 = 163 bytes, so tar has to understand the long name record to list
  // it.
  put("app/" + QString(150, 'd') + "/deep.txt", "deep");
  QFile::link("folivox", folder_.path() + "/app/bin/link");
  archive({"app/bin/folivox", "app/" + QString(150, 'd') + "/deep.txt", "app/bin/link"});
  QProcess tar;
  tar.start("tar", {"-tvf", folder_.path() + "/out.tar"});
  ASSERT_TRUE(tar.waitForFinished(60000));
  EXPECT_EQ(tar.exitCode(), 0);
  const QString listing = QString::fromUtf8(tar.readAllStandardOutput());
  EXPECT_TRUE(
      listing.contains(QRegularExpression("-rwxr-xr-x 0/0 +10 2000-01-01 \\S+ app/bin/folivox")))
      << listing.toStdString();
  EXPECT_TRUE(listing.contains("app/" + QString(150, 'd') + "/deep.txt"));
  EXPECT_TRUE(listing.contains("app/bin/link -> folivox"));
}

TEST_F(TarCreatorTest, PathsLeavingTheInstallationAreRefused) {
  put("app/a.dll", "a");
  // One absolute path, one that climbs above the root after entering app, and one with a
  // backslash. Each stands beside a good line, so a single bad line must fail the whole archive.
  for (const QString& line :
       {QString("/etc/passwd"), QString("app/../../secret"), QString("..\\outside")}) {
    archive({"app/a.dll", line}, false);
  }
}

TEST_F(TarCreatorTest, UnreadableListFails) {
  EXPECT_FALSE(TarCreator::create(folder_.path() + "/out.tar", folder_.path() + "/none.txt",
                                  folder_.path(), "app"));
}

}  // namespace
