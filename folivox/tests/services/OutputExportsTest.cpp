/*
 * Checks the Excel and OCR exports of OutputService, and the OCR thread of ImageProcessingService,
 * against a scripted fake engine. The script's write callback produces the recognised file, and
 * the tests then judge the returned path, the signals caught by the spies, the log and the files
 * left in a temporary folder. Workbooks are made by the service or by openpyxl and read back
 * through openpyxl in a separate Python process. The fake engine is one shared instance, so both
 * fixtures reset it around each test, and a test that needs recognised text sets a script first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

#include "FakeSdkOutput.h"
#include "LogCapture.h"
#include "OfficePackages.h"
#include "OutputFileReaders.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"

using folivox::testing::FakeOcr;
using folivox::testing::FakeOcrScript;
using folivox::testing::LogCapture;
using folivox::testing::readerOutput;
using folivox::testing::readWorkbook;
using folivox::testing::wordPackage;
using folivox::testing::writePackage;

namespace output_exports_test {

// A blank page is enough, because the recognised text comes from the script and not from the
// pixels.
QImage page() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// An open that fails is passed over in silence, so a test sees it only as a missing file.
void writeText(const std::string& path, const QByteArray& text) {
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) file.write(text);
}

// The engine "recognises" this text, as a text file or as a Word document.
FakeOcrScript engineWriting(const QString& text) {
  FakeOcrScript script;
  script.available = true;
  script.languages = {"English", "Russian", "ChinesePRC"};
  // The text is captured by copy because the script is kept and run after this function has
  // returned. Format 1 gets a Word package and every other number gets plain UTF-8, whatever the
  // extension of the path.
  script.write = [text](const std::string& path, int format) {
    if (format == 1) {
      writePackage(QString::fromStdString(path), wordPackage(text));
    } else {
      writeText(path, text.toUtf8());
    }
  };
  return script;
}

// Cell values of one sheet as openpyxl reads them, row by row.
QList<QStringList> sheetValues(const QJsonObject& book, const QString& sheet) {
  QList<QStringList> rows;
  for (const QJsonValue& row : book["sheets"].toObject()[sheet].toArray()) {
    QStringList values;
    // A cell is a [value, bold] pair, and only the value is taken. It passes through text, so a
    // number 7 and a string "7" both give "7", and an empty cell gives an empty string.
    for (const QJsonValue& cell : row.toArray()) values << cell.toArray()[0].toVariant().toString();
    rows << values;
  }
  return rows;
}

// Row and column count from 0, so the header is row 0. Index 1 of the pair is the bold flag.
bool isBold(const QJsonObject& book, const QString& sheet, int row, int column) {
  return book["sheets"].toObject()[sheet].toArray()[row].toArray()[column].toArray()[1].toBool();
}

}  // namespace output_exports_test

using namespace output_exports_test;

// The service, its processing object and the spies live for one test. Tests compare whole folder
// listings, so a stray file left by an export makes them fail.
class OutputExportsTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeOcr::instance().reset(); }
  void TearDown() override { FakeOcr::instance().reset(); }
  QString in(const QString& name) const { return folder.filePath(name); }
  // Hidden files are listed too, so a temporary file with a leading dot would show up. Sorting by
  // name gives the comparisons a fixed order.
  QStringList files() const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Exports one blank page and returns the path of the written file, or an empty string when the
  // export failed.
  QString ocr(OutputFormat format, const QString& languages = "English", int number = 1) {
    return output.exportOcrToFile({page()}, folder.path(), NamingSequence, format, "IMG", languages,
                                  number);
  }

  // The order of these fields matters: output holds a pointer to processing, and the spies listen
  // to output. Destruction runs backwards, so each object goes before the one it depends on.
  QTemporaryDir folder;
  ImageProcessingService processing;
  OutputService output{&processing};
  QSignalSpy errors{&output, &OutputService::saveError};
  QSignalSpy saved{&output, &OutputService::imageSaved};
};

TEST_F(OutputExportsTest, ExcelWorkbookGetsABoldHeaderAndTextRows) {
  // The value 0042 must come back with its zeros. Stored as a number it would read as 42.
  ASSERT_TRUE(output.exportToExcel({"Type", "Content"}, {{"QR", "héllo"}, {"EAN13", "0042"}},
                                   in("Barcodes.xlsx")));
  const QJsonObject book = readWorkbook(in("Barcodes.xlsx")).object();
  ASSERT_FALSE(book.isEmpty());
  const QString sheet = book["active"].toString();
  EXPECT_EQ(sheetValues(book, sheet),
            QList<QStringList>({{"Type", "Content"}, {"QR", "héllo"}, {"EAN13", "0042"}}));
  EXPECT_TRUE(isBold(book, sheet, 0, 0));
  EXPECT_FALSE(isBold(book, sheet, 1, 0));
  // A workbook is announced through the same imageSaved signal as a picture, once and with its
  // full path.
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0][0].toString(), in("Barcodes.xlsx"));
}

TEST_F(OutputExportsTest, ExcelAppendsAfterTheLastUsedRow) {
  QList<QStringList> four = {{"a"}, {"b"}, {"c"}, {"d"}};
  ASSERT_TRUE(output.exportToExcel({"H1", "H2"}, four, in("list.xlsx")));  // rows 1 to 5
  // The file exists by now, so the header argument is dropped and the two rows land in sheet rows
  // 6 and 7, which are indexes 5 and 6 below.
  ASSERT_TRUE(output.exportToExcel({"ignored"}, {{"e", "f"}, {"g"}}, in("list.xlsx")));
  const QJsonObject book = readWorkbook(in("list.xlsx")).object();
  const QList<QStringList> rows = sheetValues(book, book["active"].toString());
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(rows[0], QStringList({"H1", "H2"}));
  EXPECT_EQ(rows[5], QStringList({"e", "f"}));
  // Only the first cell is compared, because openpyxl pads the short row to the sheet's two
  // columns.
  EXPECT_EQ(rows[6][0], "g");
  EXPECT_TRUE(isBold(book, book["active"].toString(), 0, 1));  // the header kept its font
  EXPECT_EQ(files(), QStringList({"list.xlsx"}));
}

TEST_F(OutputExportsTest, ExcelAppendKeepsAnotherWritersSheetsAndValues) {
  // The second sheet is made the active one, so an append that simply took the first sheet would
  // be caught.
  static const char* make = R"(
import sys, openpyxl
book = openpyxl.Workbook()
book.active.title = "First"
book.active.append(["keep", 3.5, True])
second = book.create_sheet("Second")
for value in ["x", "y"]:
    second.append([value, 7])
book.active = 1
book.save(sys.argv[1])
)";
  ASSERT_EQ(folivox::testing::runTool("/usr/bin/python3", {"-c", make, in("other.xlsx")}).exitCode,
            0);
  // The row belongs after x and y in the active sheet, and the header H must not appear there.
  ASSERT_TRUE(output.exportToExcel({"H"}, {{"z", "new"}}, in("other.xlsx")));
  const QJsonObject book = readWorkbook(in("other.xlsx")).object();
  EXPECT_EQ(book["active"].toString(), "Second");
  const QJsonArray first = book["sheets"].toObject()["First"].toArray();
  ASSERT_EQ(first.size(), 1);
  // The number and the boolean are read in their JSON types, since sheetValues would turn them
  // into text and hide a change of type.
  EXPECT_EQ(first[0].toArray()[1].toArray()[0].toDouble(), 3.5);
  EXPECT_TRUE(first[0].toArray()[2].toArray()[0].toBool());
  EXPECT_EQ(sheetValues(book, "Second"),
            QList<QStringList>({{"x", "7"}, {"y", "7"}, {"z", "new"}}));
}

// Appending edits the sheet's rows inside the package: another writer's column widths, number
// formats, fills and fonts stay, and every part but the sheet's XML keeps its bytes.
TEST_F(OutputExportsTest, ExcelAppendKeepsWidthsFormatsFillsAndEveryOtherPart) {
  // Each kind of formatting sits on a cell or column of its own, so a lost one can be told from
  // the others. The second sheet is there to show that the append leaves it alone.
  static const char* make = R"(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "List"
sheet.append(["Type", "Content", "Price"])
sheet.append(["QR", "first", 1234.5])
sheet["C2"].number_format = "#,##0.00"
sheet["A1"].fill = PatternFill("solid", fgColor="FFFF0000")
sheet["B2"].font = Font(color="FF0000FF", italic=True)
sheet.column_dimensions["B"].width = 42
book.create_sheet("Other")["A1"] = "kept"
book.save(sys.argv[1])
)";
  // The first argument is the workbook after the append and the second the copy from before it.
  // The two archives are compared part by part, by names in their stored order and by unpacked
  // bytes.
  static const char* check = R"(
import json, sys, zipfile, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book["List"]
before, after = zipfile.ZipFile(sys.argv[2]), zipfile.ZipFile(sys.argv[1])
print(json.dumps({
    "values": [[c.value for c in row] for row in sheet.iter_rows()],
    "width": sheet.column_dimensions["B"].width,
    "format": sheet["C2"].number_format,
    "fill": sheet["A1"].fill.fgColor.rgb,
    "font": [sheet["B2"].font.color.rgb, sheet["B2"].font.i],
    "other": book["Other"]["A1"].value,
    "names": after.namelist() == before.namelist(),
    "changed": [n for n in before.namelist() if before.read(n) != after.read(n)],
}))
)";
  const QString path = in("Barcodes.xlsx");
  ASSERT_EQ(folivox::testing::runTool("/usr/bin/python3", {"-c", make, path}).exitCode, 0);
  // The copy has to be taken before the export, because the append changes the workbook under its
  // own path.
  ASSERT_TRUE(QFile::copy(path, in("before.xlsx")));
  // The ampersand and the angle brackets have to be escaped in the sheet's XML and come back
  // unchanged.
  ASSERT_TRUE(output.exportToExcel({"ignored"}, {{"EAN13", "0042"}, {"QR", "a & <b>"}}, path));
  const QJsonObject result =
      QJsonDocument::fromJson(
          folivox::testing::readerOutput("/usr/bin/python3", {"-c", check, path, in("before.xlsx")})
              .toUtf8())
          .object();
  ASSERT_FALSE(result.isEmpty());
  // The new rows have two cells while the sheet is three columns wide, so openpyxl reports None
  // for the third, which arrives here as a JSON null.
  EXPECT_EQ(result["values"].toArray(), QJsonArray({QJsonArray({"Type", "Content", "Price"}),
                                                    QJsonArray({"QR", "first", 1234.5}),
                                                    QJsonArray({"EAN13", "0042", QJsonValue()}),
                                                    QJsonArray({"QR", "a & <b>", QJsonValue()})}));
  EXPECT_EQ(result["width"].toDouble(), 42);
  EXPECT_EQ(result["format"].toString(), "#,##0.00");
  EXPECT_EQ(result["fill"].toString(), "FFFF0000");
  EXPECT_EQ(result["font"].toArray(), QJsonArray({"FF0000FF", true}));
  EXPECT_EQ(result["other"].toString(), "kept");
  EXPECT_TRUE(result["names"].toBool());
  // The new texts must therefore be stored in the sheet's own part. Adding them to a shared string
  // table would put a second name in this list.
  EXPECT_EQ(result["changed"].toArray(), QJsonArray({"xl/worksheets/sheet1.xml"}));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(files(), QStringList({"Barcodes.xlsx", "before.xlsx"}));
}

TEST_F(OutputExportsTest, ExcelFailuresLeaveTheFileAsItWas) {
  QFile broken(in("broken.xlsx"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a workbook");
  // Closing flushes the bytes, so the export meets the full broken content.
  broken.close();
  EXPECT_FALSE(output.exportToExcel({"H"}, {{"x"}}, in("broken.xlsx")));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(),
            QString::fromUtf8("Excel 导出失败: %1").arg(in("broken.xlsx")));
  QFile check(in("broken.xlsx"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), "not a workbook");
  // The parent of the target is a regular file, so no folder can be made below it, whatever rights
  // the test runs with.
  EXPECT_FALSE(output.exportToExcel({"H"}, {{"x"}}, in("broken.xlsx/sub/a.xlsx")));
  EXPECT_EQ(errors.last()[0].toString(),
            QString::fromUtf8("无法创建目录: %1").arg(in("broken.xlsx/sub")));
  EXPECT_EQ(files(), QStringList({"broken.xlsx"}));
}

TEST_F(OutputExportsTest, OcrTextFileIsRecognisedOnTheOcrThreadAndVerified) {
  // The script must be in place before the export, because the fake engine has no text to write
  // after a reset.
  FakeOcr::instance().setScript(engineWriting("Hello world 123"));
  // Number 7 is padded to three digits, which gives IMG_007.
  const QString path = ocr(FormatTxt, "English", 7);
  EXPECT_EQ(path, in("IMG_007.txt"));
  EXPECT_TRUE(errors.isEmpty());
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0][0].toString(), path);
  const auto requests = FakeOcr::instance().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].format, 0);
  EXPECT_EQ(requests[0].reserved, 1);
  EXPECT_EQ(requests[0].language, "English");
  // The engine has to be called from a thread other than the one that asked for the export.
  EXPECT_NE(requests[0].thread, std::this_thread::get_id());
  EXPECT_EQ(files(), QStringList({"IMG_007.txt"}));
}

TEST_F(OutputExportsTest, OcrWordFileIsPatchedAndCheckedAgain) {
  // The text is all Chinese. It passes when ChinesePRC is among the chosen languages, although no
  // Russian is found, and fails when Russian is the only choice.
  const QString chinese = QString::fromUtf8(
      "这是一个测试文本用于检查识别结果是否与所选语言一致我们需要足够多的汉字来满足条件");
  FakeOcr::instance().setScript(engineWriting(chinese));
  const QString path = ocr(FormatDocx, "Russian,ChinesePRC");
  ASSERT_EQ(path, in("IMG_001.docx"));
  EXPECT_EQ(FakeOcr::instance().requests()[0].format, 1);
  // With -p, unzip prints the part to its standard output, so the patched document can be searched
  // without unpacking it.
  EXPECT_TRUE(readerOutput("unzip", {"-p", path, "word/document.xml"}).contains(chinese));
  EXPECT_EQ(files(), QStringList({"IMG_001.docx"}));

  // The same text asked for in Russian alone contradicts the request: nothing is kept.
  EXPECT_TRUE(ocr(FormatDocx, "Russian", 2).isEmpty());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("OCR 失败：%1，未保存文件")
                                         .arg(QString::fromUtf8("识别结果与所选 OCR 语言不一致")));
  // The refused second document is gone, and the first one is still there.
  EXPECT_EQ(files(), QStringList({"IMG_001.docx"}));
}

TEST_F(OutputExportsTest, FailedOcrLeavesNoFile) {
  // The engine writes its file and then reports -1, so there is a partial output for the service
  // to remove.
  FakeOcrScript script = engineWriting("partial");
  script.status = -1;
  FakeOcr::instance().setScript(script);
  // The capture has to exist before the export, or the removal message would be missed.
  LogCapture log;
  EXPECT_TRUE(ocr(FormatTxt).isEmpty());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(),
            QString::fromUtf8("OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用"));
  EXPECT_TRUE(log.contains("[OCR][OutputService] removed partial output"));
  EXPECT_TRUE(files().isEmpty());

  // The engine reports success and the file has content, but it is only blanks, so the check for
  // real text has to refuse it.
  FakeOcr::instance().setScript(engineWriting("\xEF\xBB\xBF   "));
  EXPECT_TRUE(ocr(FormatTxt).isEmpty());
  EXPECT_EQ(
      errors.last()[0].toString(),
      QString::fromUtf8("OCR 失败：%1，未保存文件").arg(QString::fromUtf8("未识别到有效文字")));
  // A format without an OCR kind gets plain text under its extension, which fails the check.
  FakeOcr::instance().setScript(engineWriting("plain words"));
  EXPECT_TRUE(ocr(FormatJpg).isEmpty());
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("OCR 失败：%1，未保存文件")
                                             .arg(QString::fromUtf8("生成的 Word/Excel 文件无效")));
  // None of the three failures leaves a file, whether the engine failed or its result was refused.
  EXPECT_TRUE(files().isEmpty());
}

TEST_F(OutputExportsTest, OcrRequestsThatCannotRun) {
  LogCapture log;
  // A call without pages, or on a service without a processing object, is logged as an invalid
  // request. For the empty page list no saveError reaches the spy.
  EXPECT_TRUE(output.exportOcrToFile({}, folder.path(), NamingSequence, FormatTxt, "IMG", "eng", 1)
                  .isEmpty());
  OutputService alone(nullptr);
  EXPECT_TRUE(
      alone.exportOcrToFile({page()}, folder.path(), NamingSequence, FormatTxt, "IMG", "eng", 1)
          .isEmpty());
  EXPECT_EQ(log.count("[OCR][OutputService] invalid request"), 2);
  EXPECT_TRUE(errors.isEmpty());
  // Splitting at the comma leaves two blank names, which counts as no language chosen. This
  // failure is told to the user through saveError.
  EXPECT_TRUE(ocr(FormatTxt, " , ").isEmpty());
  EXPECT_EQ(errors.last()[0].toString(), QString::fromUtf8("请先选择 OCR 识别语言"));
  // OCR unavailable: the run fails.
  EXPECT_TRUE(ocr(FormatTxt).isEmpty());
  // No script has been set since the reset in SetUp, so the fake engine reports itself as
  // unavailable.
  EXPECT_EQ(errors.last()[0].toString(),
            QString::fromUtf8("OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用"));
  EXPECT_TRUE(FakeOcr::instance().requests().empty());  // refused before the engine is asked
}

TEST_F(OutputExportsTest, OcrFormatsSavedAsImagesGoThroughTheOcrExport) {
  FakeOcr::instance().setScript(engineWriting("Invoice 2024"));
  ImageProcessParams params;
  params.savePath = folder.path();
  params.outputFormat = FormatTxt;
  params.ocrLanguage = "English";
  // The naming rule and prefix keep their defaults, so number 3 with a text format gives
  // IMG_003.txt.
  EXPECT_EQ(output.saveImage(page(), params, 3), in("IMG_003.txt"));
  // A direct write carries no OCR language, and a text format is refused there without leaving a
  // file.
  EXPECT_FALSE(output.saveImageToFile(page(), in("x.txt"), FormatTxt, 95));
  EXPECT_FALSE(QFile::exists(in("x.txt")));
}

// These tests drive the processing service without an OutputService. Its answers come as signals,
// so the spies are attached before a test makes its first request.
class OcrWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeOcr::instance().reset(); }
  void TearDown() override { FakeOcr::instance().reset(); }
  ImageProcessingService service;
  QSignalSpy available{&service, &ImageProcessingService::ocrAvailabilityChecked};
  QSignalSpy languages{&service, &ImageProcessingService::ocrLanguagesLoaded};
};

TEST_F(OcrWorkerTest, AvailabilityThenLanguagesArriveQueued) {
  FakeOcr::instance().setScript(engineWriting(""));
  // The OCR thread is not started with the service.
  EXPECT_FALSE(service.isOcrThreadRunning());
  service.checkOcrAvailability();
  // The wait runs an event loop, which the queued signals need to be delivered. One availability
  // check also brings the languages, and the availability signal has already arrived by then.
  ASSERT_TRUE(languages.wait(10000));
  ASSERT_EQ(available.size(), 1);
  EXPECT_TRUE(available[0][0].toBool());
  EXPECT_EQ(languages[0][0].toStringList(), QStringList({"English", "Russian", "ChinesePRC"}));
  // The language arrays handed out by the engine must all have been given back once the names are
  // read.
  EXPECT_EQ(FakeOcr::instance().languageArraysHeld(), 0);
  service.loadOcrLanguages();
  ASSERT_TRUE(languages.wait(10000));
  // Loading the languages again by hand does not repeat the availability signal.
  EXPECT_EQ(available.size(), 1);
}

TEST_F(OcrWorkerTest, NoEngineMeansNoLanguages) {
  service.loadOcrLanguages();
  // Requests run in order on the OCR thread, so once the availability arrives, a languages signal
  // from the earlier load would have arrived too. That is what makes the empty spy below a proof.
  service.checkOcrAvailability();  // runs after the load, on the same thread
  ASSERT_TRUE(available.wait(10000));
  EXPECT_FALSE(available[0][0].toBool());
  EXPECT_TRUE(languages.isEmpty());
}

TEST_F(OcrWorkerTest, BatchFromAPoolThreadBlocksUntilTheFileIsWritten) {
  QTemporaryDir folder;
  FakeOcr::instance().setScript(engineWriting("text"));
  bool result = false;
  // The main thread sits in join and runs no event loop, so the call would hang if it needed one
  // there. The result is read after the join and needs no lock.
  std::thread pool([&] {
    result = service.ocrBatchToFile({page(), page()}, folder.filePath("a.txt"), 0, "English");
  });
  pool.join();
  EXPECT_TRUE(result);
  // The word "text" is four bytes, so the file was complete when the call returned.
  EXPECT_EQ(QFileInfo(folder.filePath("a.txt")).size(), 4);
  // Both pages go to the engine in a single request.
  EXPECT_EQ(FakeOcr::instance().requests().at(0).imageCount, 2);

  // Success reported without a file worth keeping is a failure.
  FakeOcrScript empty = engineWriting("");
  FakeOcr::instance().setScript(empty);
  LogCapture log;
  EXPECT_FALSE(service.ocrBatchToFile({page()}, folder.filePath("b.txt"), 0, "English"));
  EXPECT_TRUE(log.contains("[OCR][Worker] SDK returned success but output is invalid"));
  EXPECT_FALSE(service.ocrBatchToFile({}, folder.filePath("c.txt"), 0, "English"));
  EXPECT_TRUE(log.contains("[OCR][ImageProcessingService] empty images"));
  // The two requests are the batch of two pages and the run for b.txt. The empty list was refused
  // before it reached the engine.
  EXPECT_EQ(FakeOcr::instance().requests().size(), 2u);
}
