/*
 * Checks how a finished OCR output file is judged: the file must exist, have the structure of its
 * format, contain text, and not contradict the requested language. The tests write small text
 * files or Office packages into a temporary folder, pass the path, format and language to
 * validateOcrOutput, and inspect the returned counts and reason. The reason is an internal English
 * text, which ocrFailureText turns into the message for the user, so both are checked together.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "OfficePackages.h"
#include "services/OcrOutputCheck.h"
#include "services/OutputParams.h"

using folivox::testing::excelPackage;
using folivox::testing::PackageParts;
using folivox::testing::wordPackage;
using folivox::testing::writePackage;
using OcrOutputValidation::ocrFailureText;
using OcrOutputValidation::validateOcrOutput;

namespace ocr_check_test {

// 25 and 15 characters, 40 in all, each a CJK letter. The language test relies on this count, both
// in the expected reason and when it cuts the text below the limit.
const QString kChinese40 = QString::fromUtf8("这是一个测试文本用于检查识别结果是否与所选语言一致") +
                           QString::fromUtf8("我们需要足够多的汉字来满足条件");

// ASSERT_TRUE returns from this function only, which must be void for it; the calling test goes
// on. The file is flushed and closed when `file` goes out of scope, before the validator reads it.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace ocr_check_test

using namespace ocr_check_test;

class OcrOutputCheckTest : public ::testing::Test {
 protected:
  QString package(const QString& name, const PackageParts& parts) {
    const QString path = folder.filePath(name);
    // EXPECT is needed here because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(writePackage(path, parts));
    return path;
  }
  QString bytes(const QString& name, const QByteArray& content) {
    const QString path = folder.filePath(name);
    writeBytes(path, content);
    return path;
  }
  QTemporaryDir folder;
};

TEST_F(OcrOutputCheckTest, ScriptsAreCountedPerClass) {
  OcrOutputCheck check;
  OcrOutputValidation::countScripts(QString::fromUtf8("Ab 12 Жж 中文 é! \u3042"), check);
  // Spaces are left out: A b 1 2 Ж ж 中 文 é ! and the hiragana make 11. Without the two digits and
  // the exclamation mark, 8 letters remain.
  EXPECT_EQ(check.characters, 11);
  EXPECT_EQ(check.digits, 2);
  EXPECT_EQ(check.letters, 8);
  EXPECT_EQ(check.latin, 2);
  EXPECT_EQ(check.cyrillic, 2);
  EXPECT_EQ(check.cjk, 2);  // the é and the hiragana count as letters of no script
}

TEST_F(OcrOutputCheckTest, CyrillicRequestWithChineseTextContradicts) {
  const QString docx = package("ru.docx", wordPackage(kChinese40));
  const OcrOutputCheck russian = validateOcrOutput(docx, FormatDocx, "Russian");
  EXPECT_FALSE(russian.ok);
  EXPECT_EQ(russian.reason,
            "recognized script contradicts requested language (letters=40, cyrillic=0, cjk=40)");
  EXPECT_EQ(ocrFailureText(russian.reason), QString::fromUtf8("识别结果与所选 OCR 语言不一致"));
  // One requested language that fits the text is enough, so adding Chinese to Russian removes the
  // contradiction.
  EXPECT_TRUE(validateOcrOutput(docx, FormatDocx, "Russian,ChinesePRC").ok);
  EXPECT_TRUE(validateOcrOutput(docx, FormatDocx, "English").ok);
  // 19 letters is one short of the limit, so too little text is no evidence against the language.
  const QString few = package("few.docx", wordPackage(kChinese40.left(19)));
  EXPECT_TRUE(validateOcrOutput(few, FormatDocx, "russian").ok);  // fewer than 20 letters
}

TEST_F(OcrOutputCheckTest, TextFiles) {
  const OcrOutputCheck blank =
      validateOcrOutput(bytes("bom.txt", "\xEF\xBB\xBF  \n\t "), FormatTxt, "eng");
  EXPECT_EQ(blank.reason, "OCR text output contains no recognized text");
  EXPECT_EQ(ocrFailureText(blank.reason), QString::fromUtf8("未识别到有效文字"));
  // The size is that of the raw file: 3 bytes of byte order mark and 5 of white space. The mark
  // does not count as text.
  EXPECT_EQ(blank.contentBytes, 8);
  const OcrOutputCheck text =
      validateOcrOutput(bytes("ok.txt", "\xEF\xBB\xBFHello 42"), FormatTxt, "eng");
  EXPECT_TRUE(text.ok);
  EXPECT_EQ(text.letters, 5);
  EXPECT_EQ(text.digits, 2);
}

TEST_F(OcrOutputCheckTest, SharedStringsCountForExcel) {
  // The cell text is empty here and the words are in the shared strings, so a check that reads
  // only the worksheet would call this file blank.
  const PackageParts parts = excelPackage("", "Total 12");
  const QString xlsx = package("shared.xlsx", parts);
  const OcrOutputCheck check = validateOcrOutput(xlsx, FormatXlsx, "English");
  EXPECT_TRUE(check.ok) << check.reason.toStdString();
  // The sum uses the unpacked sizes of the two parts that can hold text; the other entries count
  // only towards entryCount.
  EXPECT_EQ(check.contentBytes,
            parts.at("xl/worksheets/sheet1.xml").size() + parts.at("xl/sharedStrings.xml").size());
  EXPECT_EQ(check.entryCount, 4);
  EXPECT_TRUE(
      validateOcrOutput(package("cells.xlsx", excelPackage("Name", "")), FormatXlsx, "eng").ok);
}

TEST_F(OcrOutputCheckTest, BrokenFilesAndTheirReasons) {
  // A folder with a document's name exists as a path, so it gets past the existence check and must
  // be refused as not a regular file.
  QDir(folder.path()).mkdir("folder.docx");
  // The only entry below the worksheets folder is a relationship file, which must not be taken for
  // a sheet.
  const PackageParts noSheet = {{"xl/workbook.xml", "<workbook/>"},
                                {"xl/worksheets/_rels/x.rels", "<r/>"}};
  PackageParts badXml = wordPackage("x");
  // The closing tag of w:t is missing, so the package opens normally and the failure comes from
  // parsing the XML.
  badXml["word/document.xml"] = "<w:document><w:t>x</w:document>";
  // Each row gives the file, the requested format, the expected reason and the user's message.
  // Building the array also writes the files. The flaws go from the path, through the package, to
  // its content; the last row holds a valid Word package and fails on the format argument alone.
  struct Case {
    QString path;
    int format;
    QString reason;  // the start of it
    QString user;
  } cases[] = {
      {folder.filePath("missing.txt"), FormatTxt, "output file does not exist",
       "导出结果未通过校验"},
      {folder.filePath("folder.docx"), FormatDocx, "output path is not a regular file",
       "导出结果未通过校验"},
      {bytes("empty.docx", ""), FormatDocx, "output file is empty", "输出文件为空"},
      {bytes("plain.docx", "text, not a package"), FormatDocx, "OOXML ZIP signature is missing",
       "生成的 Word/Excel 文件无效"},
      {bytes("torn.docx", "PK\x03\x04 torn"), FormatDocx,
       "cannot inspect OOXML package: ", "生成的 Word/Excel 文件无效"},
      {package("noword.docx", {{"word/other.xml", "<x>text</x>"}}), FormatDocx,
       "DOCX is missing word/document.xml", "生成的 Word/Excel 文件无效"},
      {package("nosheet.xlsx", noSheet), FormatXlsx, "XLSX contains no worksheet",
       "导出结果未通过校验"},
      {package("nobook.xlsx", wordPackage("x")), FormatXlsx,
       "XLSX is missing workbook or worksheet XML", "生成的 Word/Excel 文件无效"},
      {package("bad.docx", badXml), FormatDocx, "invalid OCR content XML: ", "导出结果未通过校验"},
      {package("blank.docx", wordPackage("  ")), FormatDocx,
       "OOXML contains no recognized text or cell values", "未识别到有效文字"},
      {package("text.jpg", wordPackage("x")), FormatJpg, "unsupported OCR validation format",
       "导出结果未通过校验"},
  };
  for (const Case& c : cases) {
    const OcrOutputCheck check = validateOcrOutput(c.path, c.format, "English");
    EXPECT_FALSE(check.ok) << c.path.toStdString();
    // Some reasons end in a colon followed by details of the error, so only the fixed start is
    // compared.
    EXPECT_TRUE(check.reason.startsWith(c.reason)) << check.reason.toStdString();
    EXPECT_EQ(ocrFailureText(check.reason), QString::fromUtf8(c.user.toUtf8()))
        << check.reason.toStdString();
  }
}

// The mapping searches for fragments without regard to case: "workbook" anywhere in the reason is
// enough for the invalid file message. A reason that matches no row gets the general text, as the
// one about a missing worksheet does above.
TEST(OcrFailureTextTest, FirstMatchingRowWins) {
  EXPECT_EQ(ocrFailureText("cannot open output: denied"), QString::fromUtf8("无法读取输出文件"));
  EXPECT_EQ(ocrFailureText("Output File Is EMPTY"), QString::fromUtf8("输出文件为空"));
  EXPECT_EQ(ocrFailureText("workbook gone"), QString::fromUtf8("生成的 Word/Excel 文件无效"));
  EXPECT_EQ(ocrFailureText("anything"), QString::fromUtf8("导出结果未通过校验"));
}
