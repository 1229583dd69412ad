/*
 * Writes archives from small files in a temporary folder and reads them back, byte by byte,
 * through a directory reader or with the unzip tool. The fixture's put creates the input files,
 * and zipDirectory or writeArchive turns them into an archive of stored entries. The later tests
 * cover the limits and failures, where the call must return false and leave the target path as it
 * was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "ExternalTool.h"
#include "TemporaryFolderTest.h"
#include "ZipArchiveReading.h"
#include "utils/StoredZipWriter.h"

namespace {

using folivox::testing::le;
using folivox::testing::readWholeFile;
using folivox::testing::readZipDirectory;

class StoredZipWriterTest : public folivox::testing::TemporaryFolderTest {
 protected:
  // Creates the file (and its folders) below the temporary folder.
  QString put(const QString& name, const QByteArray& content) const {
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).path());
    // The destructor closes the file on return, so the content is on disk before an archive is
    // made from it.
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return file;
  }
};

TEST_F(StoredZipWriterTest, OneSmallFileGivesTheKnownLayout) {
  put("in/a.txt", "abc");
  const QString archive = path("a.zip");
  ASSERT_TRUE(StoredZipWriter::zipDirectory(archive, path("in")));
  const QByteArray zip = readWholeFile(archive);
  // 30 bytes of local header, 5 of name and 3 of data make 38; the directory entry takes 46 + 5 =
  // 51 and the end record 22, together 111.
  ASSERT_EQ(zip.size(), 111);
  EXPECT_EQ(le(zip, 0, 4), 0x04034b50u);
  EXPECT_EQ(le(zip, 4, 2), 20u);      // version needed
  EXPECT_EQ(le(zip, 6, 2), 0x0800u);  // UTF-8 name
  EXPECT_EQ(le(zip, 8, 2), 0u);       // stored
  EXPECT_EQ(le(zip, 10, 4), 0u);      // time and date
  // The CRC-32 of "abc".
  EXPECT_EQ(le(zip, 14, 4), 0x352441C2u);
  // Stored data has the same compressed and uncompressed size, so both fields hold 3.
  EXPECT_EQ(le(zip, 18, 4), 3u);
  EXPECT_EQ(le(zip, 22, 4), 3u);
  EXPECT_EQ(le(zip, 26, 2), 5u);
  EXPECT_EQ(zip.mid(30, 8), "a.txtabc");
  const auto directory = readZipDirectory(zip);
  EXPECT_EQ(directory.directoryOffset, 38u);
  EXPECT_EQ(directory.directorySize, 51u);
  EXPECT_EQ(directory.entriesOnDisk, 1);
  EXPECT_EQ(directory.entriesTotal, 1);
  ASSERT_EQ(directory.entries.size(), 1u);
  EXPECT_EQ(directory.entries[0].name, "a.txt");
  EXPECT_EQ(directory.entries[0].offset, 0u);
  // A second reader, independent of the test helpers, has to accept the archive too.
  FOLIVOX_RUN_TOOL(test, "unzip", {"-t", archive});
  EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
}

TEST_F(StoredZipWriterTest, FolderTreeKeepsRelativeNamesAndDotFiles) {
  put("doc/[Content_Types].xml", "<Types/>");
  put("doc/word/document.xml", "<w:document/>");
  put("doc/word/_rels/document.xml.rels", "<Relationships/>");
  put("doc/.hidden", "dot");
  put("doc/empty", "");
  // The literals are split because a \x escape takes every hex digit that follows: the "d" and "a"
  // of "dia" would otherwise be drawn into it.
  put(QString::fromUtf8("doc/m\xc3\xa9"
                        "dia/\xe5\x9b\xbe.png"),
      QByteArray(3000, '\x7f'));
  // Neither this empty folder nor the symbolic link below may appear among the names, although the
  // link points to a regular file that is itself archived.
  QDir().mkpath(path("doc/folder without files"));
  ASSERT_EQ(symlink(QFile::encodeName(path("doc/.hidden")).constData(),
                    QFile::encodeName(path("doc/link")).constData()),
            0);
  const QString archive = path("doc.zip");
  // An unclean folder path names entries as the clean one does.
  ASSERT_TRUE(StoredZipWriter::zipDirectory(archive, path("doc/./word/..") + "/"));

  const auto directory = readZipDirectory(readWholeFile(archive));
  QStringList names;
  for (const auto& entry : directory.entries) {
    names.append(QString::fromUtf8(entry.name));
    EXPECT_EQ(entry.method, 0);
    EXPECT_EQ(entry.time, 0);
    EXPECT_EQ(entry.date, 0);
    // The CRC-32 of no bytes is 0.
    if (entry.name == "empty") {
      EXPECT_EQ(entry.crc32, 0u);
      EXPECT_EQ(entry.size, 0u);
    }
  }
  // Sorted first, so the test does not depend on the order in which the folder is walked.
  names.sort();
  EXPECT_EQ(names, (QStringList{".hidden", "[Content_Types].xml", "empty",
                                QString::fromUtf8("m\xc3\xa9"
                                                  "dia/\xe5\x9b\xbe.png"),
                                "word/_rels/document.xml.rels", "word/document.xml"}));
  FOLIVOX_RUN_TOOL(test, "unzip", {"-t", archive});
  EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
}

TEST_F(StoredZipWriterTest, PathsOutsideThePrefixKeepTheirFileName) {
  const QString inside = put("base/sub/in.txt", "1");
  const QString outside = put("elsewhere/out.txt", "2");
  const QString archive = path("list.zip");
  // The prefix ends in a slash, and what follows it becomes the entry name: "sub/in.txt" without a
  // leading slash. A path that does not start with the prefix is cut down to its file name.
  ASSERT_TRUE(StoredZipWriter::writeArchive(archive, {inside, outside}, path("base") + "/"));
  const auto directory = readZipDirectory(readWholeFile(archive));
  ASSERT_EQ(directory.entries.size(), 2u);
  EXPECT_EQ(directory.entries[0].name, "sub/in.txt");
  EXPECT_EQ(directory.entries[1].name, "out.txt");
}

QStringList repeated(const QString& path, int count) {
  QStringList list;
  list.reserve(count);
  for (int i = 0; i < count; ++i) list.append(path);
  return list;
}

TEST_F(StoredZipWriterTest, EntryCountLimit) {
  const QString file = put("one", "x");
  const QString archive = path("many.zip");
  // The end record counts entries in 16 bits, so 65535 is the most it can state. Repeating one
  // path keeps the test cheap, and it shows that duplicate names are accepted.
  ASSERT_TRUE(StoredZipWriter::writeArchive(archive, repeated(file, 65535), {}));
  EXPECT_EQ(readZipDirectory(readWholeFile(archive)).entriesTotal, 65535);
  const QString tooMany = path("too-many.zip");
  EXPECT_FALSE(StoredZipWriter::writeArchive(tooMany, repeated(file, 65536), {}));
  // An empty list is refused like one that is too long, and neither call may leave a file behind.
  EXPECT_FALSE(StoredZipWriter::writeArchive(tooMany, {}, {}));
  EXPECT_FALSE(QFile::exists(tooMany));
}

TEST_F(StoredZipWriterTest, FailuresLeaveTheEarlierArchive) {
  const QString archive = put("kept.zip", "earlier archive");
  QDir().mkpath(path("no files/inner"));
  const QString file = put("present", "x");
  struct Case {
    const char* name;
    // A plain function pointer: the lambdas below capture nothing and get the archive, the good
    // file and the folder as arguments.
    bool (*write)(const QString& archive, const QString& file, const QString& folder);
  };
  const Case cases[] = {
      {"folder without files",
       [](const QString& to, const QString&, const QString& folder) {
         return StoredZipWriter::zipDirectory(to, folder + "/no files");
       }},
      {"missing folder",
       [](const QString& to, const QString&, const QString& folder) {
         return StoredZipWriter::zipDirectory(to, folder + "/absent");
       }},
      {"missing file after a good one",
       [](const QString& to, const QString& present, const QString& folder) {
         // The good file comes first, so the failure arises only after an entry that could be
         // written.
         return StoredZipWriter::writeArchive(to, {present, folder + "/absent"}, {});
       }},
      {"folder in the list",
       [](const QString& to, const QString&, const QString& folder) {
         return StoredZipWriter::writeArchive(to, {folder + "/no files"}, {});
       }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.write(archive, file, dir.path())) << c.name;
    // The old content must survive each failed call, since the cases share one archive path.
    EXPECT_EQ(readWholeFile(archive), "earlier archive") << c.name;
  }
  // Without an earlier archive, a failure must not create one.
  EXPECT_FALSE(StoredZipWriter::zipDirectory(path("new.zip"), path("no files")));
  EXPECT_FALSE(QFile::exists(path("new.zip")));
}

}  // namespace
