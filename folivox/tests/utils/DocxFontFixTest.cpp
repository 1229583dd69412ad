/*
 * Builds small Word packages, runs DocxFontFix on them and compares the result part by part, with
 * the captured log telling which path was taken. Packages come from StoredZipWriter or from short
 * Python scripts where a deflated or malformed archive is needed. Failures are provoked by
 * swapping the global ZIP unpacker, by limiting file size or by blocking the backup name; each
 * time the document must keep its earlier bytes. The message handler and the unpacker are
 * process-wide, so the fixture puts both back after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "ExternalTool.h"
#include "FileSizeLimit.h"
#include "TemporaryFolderTest.h"
#include "ZipArchiveReading.h"
#include "archive/ZipUnpacker.h"
#include "archive/fake/ScriptedZipUnpacker.h"
#include "utils/DocxFontFix.h"
#include "utils/StoredZipWriter.h"

namespace {

using folivox::testing::readWholeFile;
using folivox::testing::readZipDirectory;
using Files = std::map<QString, QByteArray>;

// Holds both things a Thai patch changes: the font names and the exact run of three en-US
// attributes.
const QByteArray kStyles = R"(<w:rFonts w:ascii="Times New Roman" w:eastAsia="Times New Roman"/>)"
                           R"(<w:lang w:val="en-US" w:eastAsia="en-US" w:bidi="en-US"/>)";
// The Thai text shows that non-ASCII content survives reading, patching and writing a part.
const QByteArray kDocument = R"(<w:t>สวัสดี</w:t><w:rFonts w:ascii="Default Metrics Font"/>)";

// Log lines of the font fix, captured while a test runs.
QStringList capturedLog;
// Qt takes a plain function pointer here, so the lines go to a global instead of the fixture. They
// are not printed while it is installed, which is why the checks stream capturedLog on failure.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
  capturedLog.append(message);
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper, and the
// calling test goes on.
void writeFiles(const QString& folder, const Files& files) {
  for (const auto& [name, content] : files) {
    const QString path = folder + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
}

// Goes through whichever unpacker is currently set, so call it only while the real one is in
// place. Keys are paths relative to the package root, which lets the result be compared directly
// with the map a package was made from.
Files unpackedFiles(const QString& zipPath) {
  QTemporaryDir out;
  EXPECT_EQ(platform::archive::zipUnpacker()->unpack(QFile::encodeName(zipPath).toStdString(),
                                                     QFile::encodeName(out.path()).toStdString()),
            0);
  Files files;
  // Hidden is needed for names that start with a dot, which the walk would otherwise skip without
  // a word.
  QDirIterator walk(out.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    files[QDir(out.path()).relativeFilePath(path)] = readWholeFile(path);
  }
  return files;
}

class DocxFontFixTest : public folivox::testing::TemporaryFolderTest {
 protected:
  void SetUp() override {
    capturedLog.clear();
    previousHandler = qInstallMessageHandler(captureLog);
  }
  void TearDown() override {
    qInstallMessageHandler(previousHandler);
    // Runs even when an ASSERT ended the test early, so a scripted unpacker cannot leak into the
    // next test.
    platform::archive::setZipUnpacker(nullptr);
  }
  // A Word package as the OCR engine leaves it, stored uncompressed.
  QString makeDocx(const Files& files) {
    // The content folder is not emptied first: a second call in one test would pack the earlier
    // files too and reuse out.docx. A test that needs another package writes to its own folder.
    writeFiles(dir.path() + "/content", files);
    const QString docx = dir.filePath("out.docx");
    EXPECT_TRUE(StoredZipWriter::zipDirectory(docx, dir.path() + "/content"));
    return docx;
  }
  bool logHas(const QString& text) const {
    return std::any_of(capturedLog.begin(), capturedLog.end(),
                       [&](const QString& line) { return line.contains(text); });
  }
  // Folders are listed as well, because a temporary or backup name may belong to either kind.
  QStringList leftovers() const {
    return QDir(dir.path()).entryList({"*.tmp", "*.bak"}, QDir::Files | QDir::Dirs);
  }

  QtMessageHandler previousHandler = nullptr;
  // The image is binary and the core properties hold nothing to replace, so both must come through
  // unchanged.
  const Files package{{"[Content_Types].xml", "<Types/>"},
                      {"word/styles.xml", kStyles},
                      {"word/document.xml", kDocument},
                      {"word/media/image1.png", QByteArray(5000, '\x01')},
                      {"docProps/core.xml", "<cp:coreProperties/>"}};
};

// The steps build on each other. For Chinese, Times New Roman first becomes Tahoma, and an East
// Asian attribute naming Tahoma then becomes Microsoft YaHei. The language name is matched without
// regard to case, the XML text exactly.
TEST(DocxFontXml, ReplacementsFollowTheLanguagesInOrder) {
  struct Case {
    const char* language;
    QString xml;
    QString expected;
  };
  const QString thai = R"(w:val="th-TH" w:eastAsia="th-TH" w:bidi="th-TH")";
  // The rows include near misses: two spaces between attributes or a lower-case font name leave
  // the text as it was. With Japanese+Chinese the Chinese font wins, and a mixed en-US and th-TH
  // run still ends as all Thai.
  const Case cases[] = {
      {"English", "Times New Roman|Default Metrics Font", "Tahoma|Tahoma"},
      {"English", R"(w:val="en-US" w:eastAsia="en-US" w:bidi="en-US")",
       R"(w:val="en-US" w:eastAsia="en-US" w:bidi="en-US")"},
      {"thai", R"(w:val="en-US" w:eastAsia="en-US" w:bidi="en-US")", thai},
      {"Thai", R"(w:val="en-US" w:eastAsia="th-TH" w:bidi="en-US")", thai},
      {"Thai", R"(w:val="en-US" w:eastAsia="th-TH" w:bidi="th-TH")", thai},
      {"Thai", R"(w:val="en-US"  w:eastAsia="en-US" w:bidi="en-US")",
       R"(w:val="en-US"  w:eastAsia="en-US" w:bidi="en-US")"},
      {"Chinese", R"(w:eastAsia="Times New Roman")", R"(w:eastAsia="Microsoft YaHei")"},
      {"japanese", R"(w:eastAsia="Tahoma")", R"(w:eastAsia="MS Gothic")"},
      {"KOREAN", R"(w:eastAsia="Tahoma")", R"(w:eastAsia="Malgun Gothic")"},
      {"Japanese+Chinese", R"(w:eastAsia="Tahoma")", R"(w:eastAsia="Microsoft YaHei")"},
      {"English", R"(w:eastAsia="Tahoma")", R"(w:eastAsia="Tahoma")"},
      {"Chinese", "times new roman", "times new roman"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocxFontFix::patchFontXml(c.xml, c.language), c.expected)
        << c.language << ": " << c.xml.toStdString();
  }
}

TEST_F(DocxFontFixTest, PatchedDocumentIsAStoredZipOfTheSameFiles) {
  const QString docx = makeDocx(package);
  ASSERT_TRUE(DocxFontFix::patchOcrDocxFonts(docx, "Thai")) << capturedLog.join('\n').toStdString();
  EXPECT_TRUE(logHas("[DocxFontFix] patched fonts language="));
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

  // Starting from the whole package and changing two parts makes the comparison catch lost, added
  // or altered files as well.
  Files expected = package;
  expected["word/styles.xml"] = R"(<w:rFonts w:ascii="Tahoma" w:eastAsia="Tahoma"/>)"
                                R"(<w:lang w:val="th-TH" w:eastAsia="th-TH" w:bidi="th-TH"/>)";
  expected["word/document.xml"] = R"(<w:t>สวัสดี</w:t><w:rFonts w:ascii="Tahoma"/>)";
  EXPECT_EQ(unpackedFiles(docx), expected);
  for (const auto& entry : readZipDirectory(readWholeFile(docx)).entries) {
    // Method 0 means stored, without compression.
    EXPECT_EQ(entry.method, 0) << entry.name.toStdString();
  }
  // An independent tool reads the archive and checks each part's checksum, so the test does not
  // rest on the project's own ZIP code alone.
  FOLIVOX_RUN_TOOL(test, "unzip", {"-t", docx});
  EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
}

TEST_F(DocxFontFixTest, DeflatedPackagesAreUnpackedToo) {
  const QString docx = dir.filePath("deflated.docx");
  // Word packages are usually deflated; Python's zipfile writes one as Word does.
  FOLIVOX_RUN_TOOL(
      make, "python3",
      {"-c",
       "import sys, zipfile\n"
       "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
       "    z.writestr('[Content_Types].xml', '<Types/>')\n"
       "    z.writestr('word/fontTable.xml', '<w:font w:name=\"Times New Roman\"/>')\n",
       docx});
  ASSERT_EQ(make.exitCode, 0) << make.output.toStdString();
  ASSERT_TRUE(DocxFontFix::patchOcrDocxFonts(docx, "English"))
      << capturedLog.join('\n').toStdString();
  // The font table is a third part that gets patched, next to the styles and the document seen
  // above.
  EXPECT_EQ(unpackedFiles(docx), (Files{{"[Content_Types].xml", "<Types/>"},
                                        {"word/fontTable.xml", R"(<w:font w:name="Tahoma"/>)"}}));
}

TEST_F(DocxFontFixTest, DocumentWithoutFragmentsIsNotTouched) {
  const QString docx = makeDocx({{"word/document.xml", "<w:t>Arial</w:t>"}});
  const QByteArray before = readWholeFile(docx);
  ASSERT_TRUE(DocxFontFix::patchOcrDocxFonts(docx, "Korean"))
      << capturedLog.join('\n').toStdString();
  EXPECT_TRUE(logHas("[DocxFontFix] no font patch needed:"));
  // Comparing the raw archive, not just its parts, shows that the file was not even repacked.
  EXPECT_EQ(readWholeFile(docx), before);
}

TEST_F(DocxFontFixTest, FailuresKeepTheUnpatchedDocument) {
  struct Case {
    const char* name;
    QByteArray content;  // of the file at the document's path; empty: no file
    int unpackerResult;  // -1000: the real unpacker
    const char* logLine;
  };
  // The code in the log is the unpacker's own result: 1 from the real one for a file that is no
  // archive, -2 from the scripted one.
  const Case cases[] = {
      {"missing document", {}, -1000, "[DocxFontFix] input docx does not exist:"},
      {"not a ZIP", "plain text, no archive", -1000, "[DocxFontFix] tar extract failed code= 1"},
      {"unpacker cannot start", "PK", -2, "[DocxFontFix] tar extract failed code= -2"},
  };
  for (const Case& c : cases) {
    capturedLog.clear();
    const QString docx = dir.filePath(QString::fromLatin1(c.name) + ".docx");
    if (!c.content.isEmpty()) writeFiles(dir.path(), {{QFileInfo(docx).fileName(), c.content}});
    if (c.unpackerResult != -1000) {
      platform::archive::setZipUnpacker(
          std::make_shared<platform::archive::ScriptedZipUnpacker>(c.unpackerResult));
    }
    EXPECT_FALSE(DocxFontFix::patchOcrDocxFonts(docx, "Thai")) << c.name;
    EXPECT_TRUE(logHas(c.logLine)) << c.name << ": " << capturedLog.join('\n').toStdString();
    // For the missing document the content is empty, so this also expects that no text appeared
    // under its path.
    EXPECT_EQ(readWholeFile(docx), c.content) << c.name;
    platform::archive::setZipUnpacker(nullptr);
  }
  EXPECT_FALSE(DocxFontFix::patchOcrDocxFonts({}, "Thai"));
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DocxFontFixTest, StaleBackupIsReplacedUnlessItCannotBeRemoved) {
  const QString docx = makeDocx(package);
  const QString backup = docx + ".fontfix.bak";
  writeFiles(dir.path(), {{"out.docx.fontfix.bak", "from an earlier run"}});
  ASSERT_TRUE(DocxFontFix::patchOcrDocxFonts(docx, "Thai")) << capturedLog.join('\n').toStdString();
  // The old backup is gone although its content had nothing to do with this run: it is replaced,
  // then removed after success.
  EXPECT_FALSE(QFileInfo::exists(backup));

  // A folder with content under the backup name cannot be removed.
  const QString unpatched = dir.filePath("unpatched.docx");
  writeFiles(dir.path() + "/again", package);
  ASSERT_TRUE(StoredZipWriter::zipDirectory(unpatched, dir.path() + "/again"));
  const QByteArray before = readWholeFile(unpatched);
  writeFiles(dir.path(), {{"unpatched.docx.fontfix.bak/keep", "x"}});
  EXPECT_FALSE(DocxFontFix::patchOcrDocxFonts(unpatched, "Thai"));
  EXPECT_TRUE(logHas("[DocxFontFix] failed to remove stale backup:"));
  EXPECT_EQ(readWholeFile(unpatched), before);
  // The refusal must also clean up the new archive, not only spare the document.
  EXPECT_FALSE(QFileInfo::exists(unpatched + ".tmp"));
}

// Unpacks like the real unpacker, then lets the disk fill up.
class UnpackThenFillDisk : public platform::archive::ZipUnpacker {
 public:
  // The limit starts only after unpacking, so the extracted parts are complete and the first
  // failure comes when a patched part is written back. At 16 bytes even the short styles part is
  // too long. The result is reported as 0 so that the patch goes on to that step.
  int unpack(const std::string& archive, const std::string& destination) override {
    real->unpack(archive, destination);
    full = std::make_unique<FileSizeLimit>(16);
    return 0;
  }
  // Taken when the object is constructed, so it must be created before it is registered, as the
  // test below does; otherwise it could pick up a replacement instead of the real unpacker.
  std::shared_ptr<platform::archive::ZipUnpacker> real = platform::archive::zipUnpacker();
  std::unique_ptr<FileSizeLimit> full;
};

TEST_F(DocxFontFixTest, PartThatCannotBeWrittenStopsBeforeRepacking) {
  const QString docx = makeDocx(package);
  const QByteArray before = readWholeFile(docx);
  auto unpacker = std::make_shared<UnpackThenFillDisk>();
  platform::archive::setZipUnpacker(unpacker);
  const bool patched = DocxFontFix::patchOcrDocxFonts(docx, "Thai");
  // The limit applies to the whole process and lives in the unpacker until reset. It is lifted
  // before any check, which is why the outcome was first kept in a variable.
  unpacker->full.reset();
  EXPECT_FALSE(patched);
  EXPECT_TRUE(logHas("[DocxFontFix] failed to write part:"));
  EXPECT_EQ(readWholeFile(docx), before);
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DocxFontFixTest, PackagesThatUnpackBeyondAnyDocumentAreRefused) {
  struct Case {
    const char* name;
    const char* entries;  // Python statements on the open ZipFile z and the file name f
  };
  // In the first case the search starts at 1 to skip the header at offset 0. Only the local header
  // is altered, so the central directory still says 15 bytes. In the second, 65 << 20 spaces
  // deflate to a small archive, so the size of the file on disk gives no hint.
  const Case cases[] = {
      // Stored data of 15 bytes whose local header says 128 MiB: unpacked, the file would be
      // made as long as that.
      {"a stored part claiming 128 MiB",
       "z.writestr('word/document.xml', 'Times New Roman')\n"
       "z.close(); b = bytearray(open(f, 'rb').read())\n"
       "at = b.index(b'PK\\x03\\x04', 1) + 22  # the second local header's size\n"
       "b[at:at + 4] = (134217861).to_bytes(4, 'little'); open(f, 'wb').write(b)"},
      {"a deflated part of 65 MiB",
       "z.writestr('word/document.xml', 'Times New Roman' + ' ' * (65 << 20),"
       " zipfile.ZIP_DEFLATED)"},
  };
  for (const Case& c : cases) {
    capturedLog.clear();
    const QString docx = dir.filePath(QString::fromLatin1(c.name) + ".docx");
    // The final close does nothing if the case has already closed z, so it does not undo the bytes
    // patched in between.
    FOLIVOX_RUN_TOOL(make, "python3",
                     {"-c",
                      QString("import sys, zipfile\nf = sys.argv[1]\n"
                              "z = zipfile.ZipFile(f, 'w')\n"
                              "z.writestr('[Content_Types].xml', '<Types/>')\n") +
                          c.entries + "\nz.close()",
                      docx});
    ASSERT_EQ(make.exitCode, 0) << make.output.toStdString();
    const QByteArray before = readWholeFile(docx);
    EXPECT_FALSE(DocxFontFix::patchOcrDocxFonts(docx, "Thai")) << c.name;
    EXPECT_TRUE(logHas("[DocxFontFix] tar extract failed code= 1")) << c.name;
    EXPECT_EQ(readWholeFile(docx), before) << c.name;
  }
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DocxFontFixTest, HostilePackagesWriteNothingOutsideTheirFolder) {
  const QString outside = dir.filePath("escaped.xml");
  const QString secret = dir.filePath("secret.txt");
  writeFiles(dir.path(), {{"secret.txt", "not for the document"}});
  struct Case {
    const char* name;
    const char* entries;  // Python statements on the open ZipFile z
    bool patched;
  };
  // Names that leave the folder make the whole package fail, while a link is dropped and the rest
  // still patched. For the link, create_system 3 means Unix, and 0o120777 in the upper 16 bits
  // marks a symbolic link whose content, the second argument, is its target.
  const Case cases[] = {
      {"name climbing out", "z.writestr('../escaped.xml', 'Times New Roman')", false},
      {"absolute name", "z.writestr('/tmp/escaped-by-folivox-test.xml', 'Times New Roman')", false},
      {"symbolic link to a file outside",
       "i = zipfile.ZipInfo('word/styles.xml'); i.create_system = 3;"
       " i.external_attr = 0o120777 << 16; z.writestr(i, sys.argv[2])\n"
       "z.writestr('word/document.xml', 'Times New Roman')",
       true},
  };
  for (const Case& c : cases) {
    const QString docx = dir.filePath(QString::fromLatin1(c.name) + ".docx");
    // Each line of the case is indented by four spaces to stay inside the with block, where z is
    // open.
    FOLIVOX_RUN_TOOL(make, "python3",
                     {"-c",
                      QString("import sys, zipfile\n"
                              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                              "    z.writestr('[Content_Types].xml', '<Types/>')\n") +
                          QString(c.entries).replace("\n", "\n    ").prepend("    "),
                      docx, secret});
    ASSERT_EQ(make.exitCode, 0) << make.output.toStdString();
    EXPECT_EQ(DocxFontFix::patchOcrDocxFonts(docx, "Thai"), c.patched) << c.name;
    EXPECT_FALSE(QFileInfo::exists(outside)) << c.name;
    EXPECT_FALSE(QFileInfo::exists("/tmp/escaped-by-folivox-test.xml")) << c.name;
    if (c.patched) {
      const Files files = unpackedFiles(docx);
      // The link must vanish from the repacked document; had it been followed, the text of
      // secret.txt would now be a part of it.
      EXPECT_EQ(files.count("word/styles.xml"), 0u) << c.name;
      EXPECT_EQ(files.at("word/document.xml"), "Tahoma") << c.name;
    }
  }
}

}  // namespace
