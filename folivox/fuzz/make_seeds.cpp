// Writes the seed corpora of the application's fuzz targets with the application's own writers
// where it has them (tone and stamp pages, stored ZIP packages, workbooks) and libpng and
// libarchive for the layouts it only reads (interlaced and palette pages, compressed text,
// deflated and odd ZIP entries).
//   folivox_fuzz_seeds <page png folder> <stored json folder> <zip folder>
#include <archive.h>
#include <archive_entry.h>
#include <png.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSecretKey.h"
#include "dataprotection/UserDataProtection.h"
#include "utils/PageImageKinds.h"
#include "utils/StoredZipWriter.h"
#include "utils/TonePngWriter.h"
#include "utils/XlsxWorkbook.h"

namespace {

using namespace BinaryImageEncoding;

// WriteOnly truncates an old file, so a second run replaces the seeds. A failed open or a short
// write ends the program with code 1, which is why callers get no result to check.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

QImage tonePage(QImage::Format format, int width, int height, const char* kind) {
  QImage page(width, height, format);
  for (int y = 0; y < height; ++y) {
    uchar* row = page.scanLine(y);
    // The sum wraps at 256: byte 40 of row 2 is 280 + 26 = 306, stored as 50. The loop runs over
    // bytesPerLine, so Qt's padding is filled as well; an RGB row of 9 pixels has 27 bytes of
    // colour and one of padding.
    for (int i = 0; i < page.bytesPerLine(); ++i) row[i] = uchar(i * 7 + y * 13);
  }
  // The caller's kind becomes the name of a text entry, next to the key that every tone page gets.
  page.setText(QString::fromLatin1(kind), QStringLiteral("1"));
  page.setText(QString::fromLatin1(kNativeBilevel8Key), QStringLiteral("1"));
  page.setDotsPerMeterX(kDotsPerMetre300);
  page.setDotsPerMeterY(kDotsPerMetre300);
  return page;
}

QImage bilevelPage(int width, int height) {
  QImage page(width, height, QImage::Format_Mono);
  page.setColorTable({0xFF000000, 0xFFFFFFFF});
  for (int y = 0; y < height; ++y) {
    // In a Mono image setPixel takes an index into the colour table, so the table is set first: 0
    // is black, 1 is white. The formula draws blocks 3 pixels wide and 2 high: at x = 4, y = 1 it
    // gives 1 + 0, white; at y = 3 it gives 1 + 1, which is even, so black.
    for (int x = 0; x < width; ++x) page.setPixel(x, y, uint((x / 3 + y / 2) % 2));
  }
  page.setText(QString::fromLatin1(kNativeBilevel8Key), QStringLiteral("1"));
  page.setText(QString::fromLatin1(kStandardBinaryKey), QStringLiteral("1"));
  return page;
}

// The defaults describe a plain 16 by 8 grey page with 8 bits a pixel; a seed sets just the fields
// in which it differs.
struct PngLayout {
  int width = 16;
  int height = 8;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_GRAY;
  int interlace = PNG_INTERLACE_NONE;
  bool whiteFirst = false;  // palette order of a two-colour file
  bool transparency = false;
  int textCompression = PNG_TEXT_COMPRESSION_NONE;
};

// A page file of a layout the application's writers never make, straight from libpng.
void writeLayout(const QString& path, const PngLayout& layout) {
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, so a failure in a later png call also
  // ends in the message and exit code 1. The null checks stand first because png_jmpbuf reads
  // through png.
  if (file == nullptr || png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth,
               layout.colourType, layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
  // After the swap index 0 is white and index 1 black, the reverse of the table in bilevelPage.
  if (layout.whiteFirst) std::swap(palette[0], palette[1]);
  if (layout.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
  png_byte alpha[1] = {0};
  png_color_16 key{};
  // For a palette page the one alpha value makes entry 0 fully transparent; grey and RGB pages
  // would use the colour key instead.
  if (layout.transparency) png_set_tRNS(png, info, alpha, 1, &key);
  png_set_pHYs(png, info, kDotsPerMetre2400, kDotsPerMetre2400, PNG_RESOLUTION_METER);
  std::string markerKey = layout.bitDepth == 1 ? kNativeBilevel8Key : kPictureToneKey;
  // These are variables rather than literals because png_text holds pointers to non-const
  // characters.
  std::string one = "1";
  std::string note = "written for the fuzz seeds";
  std::string noteKey = "Comment";
  png_text texts[2] = {};
  texts[0].compression = layout.textCompression;
  texts[0].key = markerKey.data();
  texts[0].text = one.data();
  texts[1].compression = layout.textCompression;
  texts[1].key = noteKey.data();
  texts[1].text = note.data();
  png_set_text(png, info, texts, 2);
  png_write_info(png, info);
  const int channels = layout.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  // The extra byte covers widths whose bits do not fill whole bytes, as the division rounds down.
  // Sixteen pixels give 17 bytes in 8-bit grey, 49 in RGB and 3 at one bit.
  std::vector<png_byte> row(size_t(layout.width) * channels * layout.bitDepth / 8 + 1);
  const int passes = png_set_interlace_handling(png);
  // Adam7 takes 7 passes, a plain page 1. libpng wants every full row again in each pass and picks
  // the pixels that belong to it, so the row's bytes depend on i and y but not on pass.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < layout.height; ++y) {
      for (size_t i = 0; i < row.size(); ++i) row[i] = png_byte(i * 31 + y * 5);
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  // Destroying the structs does not close the stream given to png_init_io, so the file is closed
  // separately, after png_write_end has written the last chunks.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void writePageSeeds(const QDir& out) {
  const QImage grey = tonePage(QImage::Format_Grayscale8, 24, 16, kPictureToneKey);
  const QImage rgb = tonePage(QImage::Format_RGB888, 16, 16, kStampCompositeKey);
  // The last argument chooses the writer: 0 takes libpng's own rows, a positive number the band
  // compressor with that many bands. The same grey page goes through both.
  writeTonePngInBands(grey, out.filePath("tone_rows.png"), nullptr, 0);
  writeTonePngInBands(grey, out.filePath("tone_bands.png"), nullptr, 2);
  writeStampPng(rgb, out.filePath("stamp.png"));
  writeTonePngInBands(tonePage(QImage::Format_RGB888, 9, 5, kPictureToneKey),
                      out.filePath("tone_rgb.png"), nullptr, 3);
  bilevelPage(32, 24).save(out.filePath("bilevel.png"), "PNG");
  // Thirteen pixels need two bytes a row and leave three bits of the second unused, a case the
  // 32-pixel page does not have.
  bilevelPage(13, 7).save(out.filePath("bilevel_odd.png"), "PNG");

  PngLayout layout;
  layout.interlace = PNG_INTERLACE_ADAM7;
  layout.textCompression = PNG_TEXT_COMPRESSION_zTXt;
  writeLayout(out.filePath("tone_interlaced.png"), layout);
  // Resetting to the defaults keeps the interlacing and text compression of one seed out of the
  // next.
  layout = {};
  layout.colourType = PNG_COLOR_TYPE_RGB;
  layout.textCompression = PNG_ITXT_COMPRESSION_zTXt;
  writeLayout(out.filePath("rgb_itxt.png"), layout);
  layout = {};
  layout.bitDepth = 1;
  layout.colourType = PNG_COLOR_TYPE_PALETTE;
  layout.whiteFirst = true;
  layout.interlace = PNG_INTERLACE_ADAM7;
  writeLayout(out.filePath("bilevel_palette.png"), layout);
  // There is no reset here: this seed keeps the one-bit palette layout above. With black first
  // again, the transparent entry 0 is the black one.
  layout.transparency = true;
  layout.whiteFirst = false;
  layout.interlace = PNG_INTERLACE_NONE;
  writeLayout(out.filePath("bilevel_transparent.png"), layout);
}

// Base64 of a password sealed with the fuzz target's key.
QByteArray sealed(const QString& password) {
  // The key file is needed just for the sealing and goes with the folder on return. The fuzz
  // target installs the same key bytes, so it can open the result.
  QTemporaryDir folder;
  const QString keyFile = folder.filePath(QStringLiteral("secret.key"));
  fuzzsecret::installKey(keyFile);
  const platform::dataprotection::UserDataProtection protection(
      QFile::encodeName(keyFile).toStdString());
  // The password is sealed as UTF-8, so the two Chinese characters of the second profile become
  // six bytes.
  const QByteArray plain = password.toUtf8();
  const auto blob = protection.protect({plain.begin(), plain.end()});
  if (!blob) std::exit(1);
  return QByteArray(reinterpret_cast<const char*>(blob->data()), int(blob->size())).toBase64();
}

void writeJsonSeeds(const QDir& out) {
  // Ordinary values stand beside ones of another type, such as an array for the Book module, a
  // number among the addresses and a bare 7 among the profiles. The sealed passwords are spliced
  // between the raw strings without escaping, since Base64 has no quotes or backslashes.
  const QByteArray settings =
      R"({"config_version": 1, "General": {"Sound": true}, "System": {"language": "en"},
 "Settings": {"jpg_compression": 1, "pdf_img_compression": "2", "book_keep_originals": false},
 "UI": {"Theme": "dark"},
 "Modules": {"Photo": {"save_path": "/tmp/x", "format": 2}, "Book": [],
             "Barcode": {"scan_code": 5}},
 "Wifi": {"RecentIps": ["192.0.2.7", " 192.0.2.7 ", 5, ""],
          "StaProfiles": [{"ssid": "office", "staticIp": "192.0.2.9", "passwordProtected": ")" +
      sealed(QStringLiteral("correct horse")) + R"("},
                          {"ssid": "lab", "passwordProtected": ")" +
      sealed(QString::fromUtf8("密码")) + R"("},
                          {"ssid": "bad", "passwordProtected": "AQID"}, {"ssid": ""}, 7]}})";
  // The leading letter is not part of the JSON: the target reads it to choose the file and strips
  // it. An s means settings; the c of the cache seeds falls into its else branch.
  writeBytes(out.filePath("settings"), "s" + settings);
  writeBytes(out.filePath("settings_array"), R"(s[{"config_version": 1}])");
  // The text stops where a value is due, so it is not valid JSON.
  writeBytes(out.filePath("settings_broken"), R"(s{"Settings": {"jpg_compression": )");
  // Valid JSON again, but with numbers or an object where the full seed has objects or an array.
  writeBytes(out.filePath("settings_paths"),
             R"(s{"Settings": 3, "Modules": {"Photo": 1}, "Wifi": {"StaProfiles": {}}})");
  // The fuzz target writes its cache folder in place of @CACHE@.
  writeBytes(out.filePath("cache_meta"),
             R"(c{"items": [{"checked": false, "path": "@CACHE@/second.png"},
 {"checked": true, "path": "@CACHE@/first.jpg"}, {"path": "@CACHE@/gone.jpg"}, {"path": ""}, 3]})");
  writeBytes(out.filePath("cache_meta_empty"), R"(c{"items": {}})");
}

// Names may hold subfolders, as word/document.xml does; the parents are made first because QFile
// creates no folders.
QString writeFolderFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder.filePath(name);
  QDir().mkpath(QFileInfo(path).path());
  writeBytes(path, bytes);
  return path;
}

void writeDocx(const QString& archive) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  writeFolderFile(dir, "[Content_Types].xml", R"(<?xml version="1.0"?><Types/>)");
  writeFolderFile(dir, "word/document.xml",
                  R"(<?xml version="1.0"?><w:document xmlns:w="w"><w:body><w:p><w:r>)"
                  R"(<w:t>Hello 世界 Привет</w:t></w:r></w:p></w:body></w:document>)");
  writeFolderFile(dir, "word/styles.xml",
                  R"(<w:styles xmlns:w="w"><w:rFonts w:ascii="Times New Roman" )"
                  R"(w:eastAsia="Tahoma"/><w:lang w:val="en-US" w:eastAsia="en-US" )"
                  R"(w:bidi="en-US"/></w:styles>)");
  writeFolderFile(dir, "word/fontTable.xml",
                  R"(<w:fonts><w:font w:name="Default Metrics Font"/></w:fonts>)");
  // The package has to be written before this function ends, because the parts are deleted with
  // the temporary folder.
  StoredZipWriter::zipDirectory(archive, folder.path());
}

void writeInlineXlsx(const QString& archive) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  // activeTab counts from zero, so 1 selects the sheet Two.
  writeFolderFile(dir, "xl/workbook.xml",
                  R"(<workbook><bookViews><workbookView activeTab="1"/></bookViews><sheets>)"
                  R"(<sheet name="One" r:id="rId1"/><sheet name="Two" r:id="rId2"/></sheets>)"
                  R"(</workbook>)");
  // The two targets are written differently but lead to the same folder: the first is relative to
  // xl, the second starts at the package root.
  writeFolderFile(
      dir, "xl/_rels/workbook.xml.rels",
      R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)");
  // A cell's s attribute is an index into cellXfs, counted from zero: s="1" picks the second xf,
  // whose font 1 is the bold one. The third xf names font 9, though the list has two fonts.
  writeFolderFile(dir, "xl/styles.xml",
                  R"(<styleSheet><fonts><font/><font><b val="true"/></font></fonts><cellXfs>)"
                  R"(<xf fontId="0"/><xf fontId="1"/><xf fontId="9"/></cellXfs></styleSheet>)");
  // Index 1 is split into two runs that read "rich" together; the t="s" cell of the first sheet
  // refers to it.
  writeFolderFile(dir, "xl/sharedStrings.xml",
                  R"(<sst><si><t>shared</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>)");
  // The two cells after B2 carry no reference, so their position has to give the column. XFD3
  // stands inside row 2 while naming row 3, and XFD is column 16384, the last one Excel has. The
  // final row and its cell have no attributes at all.
  writeFolderFile(dir, "xl/worksheets/sheet1.xml",
                  R"(<worksheet><sheetData><row r="2"><c r="B2" t="inlineStr" s="1"><is><t>)"
                  R"(inline</t></is></c><c t="s"><v>1</v></c><c t="b"><v>1</v></c>)"
                  R"(<c r="XFD3"><v>2.5</v></c></row><row><c/></row></sheetData></worksheet>)");
  writeFolderFile(dir, "xl/worksheets/sheet2.xml", R"(<worksheet><sheetData/></worksheet>)");
  StoredZipWriter::zipDirectory(archive, folder.path());
}

void writeWorkbook(const QString& archive) {
  XlsxWorkbook::Workbook workbook;
  XlsxWorkbook::Sheet codes;
  codes.name = QStringLiteral("Barcodes");
  // The indexes are row, then column. Values are passed as text whatever the cell's type, and row
  // 3 fills just column 3, which leaves gaps before it.
  codes.rows[1][1] = {XlsxWorkbook::Cell::Text, QStringLiteral("Code"), true};
  codes.rows[2][1] = {XlsxWorkbook::Cell::Text, QStringLiteral("4006381333931"), false};
  codes.rows[2][2] = {XlsxWorkbook::Cell::Number, QStringLiteral("12.5"), false};
  codes.rows[3][3] = {XlsxWorkbook::Cell::Boolean, QStringLiteral("1"), true};
  workbook.sheets << codes << XlsxWorkbook::Sheet{QStringLiteral("Empty"), {}};
  workbook.activeSheet = 1;
  QString error;
  XlsxWorkbook::write(archive, workbook, &error);
}

// Entries the application's packages never hold: folders, links, climbing and absolute names,
// deflated data written with and without sizes ahead.
void writeOddZip(const QString& archive, bool deflate) {
  // The word struct is needed because the parameter named archive hides libarchive's type.
  struct archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  // The ZIP format must be set before this choice, which libarchive accepts for that format alone;
  // it then applies to the entries added afterwards.
  if (deflate) {
    archive_write_zip_set_compression_deflate(writer);
  } else {
    archive_write_zip_set_compression_store(writer);
  }
  archive_write_open_filename(writer, QFile::encodeName(archive).constData());
  const auto add = [writer](const char* name, mode_t type, const char* contents,
                            const char* link = nullptr) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, 0644);
    if (link != nullptr) archive_entry_set_symlink(entry, link);
    // The size has to be known before the header is written, as libarchive takes no more data than
    // the entry declares. Folders and links pass an empty string and so declare 0.
    archive_entry_set_size(entry, la_int64_t(std::strlen(contents)));
    archive_write_header(writer, entry);
    archive_write_data(writer, contents, std::strlen(contents));
    archive_entry_free(entry);
  };
  add("word/", AE_IFDIR, "");
  add("word/document.xml", AE_IFREG, "<w:t>deflated text deflated text deflated text</w:t>");
  // Just the target's name goes into the archive; the file it points to is not opened here.
  add("link", AE_IFLNK, "", "/etc/passwd");
  add("../climb.txt", AE_IFREG, "outside");
  add("/absolute.txt", AE_IFREG, "absolute");
  add("xl/worksheets/sheet1.xml", AE_IFREG, "<worksheet><sheetData/></worksheet>");
  // Closing writes the central directory, the index at the end of a ZIP; freeing then releases the
  // writer.
  archive_write_close(writer);
  archive_write_free(writer);
}

void writeZipSeeds(const QDir& out) {
  writeDocx(out.filePath("document.docx"));
  writeInlineXlsx(out.filePath("inline.xlsx"));
  writeWorkbook(out.filePath("barcodes.xlsx"));
  // Both calls write the same entries, so the two files differ in the compression method.
  writeOddZip(out.filePath("odd_stored.zip"), false);
  writeOddZip(out.filePath("odd_deflated.zip"), true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <page png folder> <stored json folder> <zip folder>\n",
                 argv[0]);
    return 2;
  }
  // The order of the arguments decides which corpus goes where: pages, JSON, then ZIP packages.
  QDir folders[3] = {QDir(argv[1]), QDir(argv[2]), QDir(argv[3])};
  // The path "." creates the folder itself along with missing parents. This comes before the
  // writers, which open files straight in it.
  for (const QDir& folder : folders) folder.mkpath(QStringLiteral("."));
  writePageSeeds(folders[0]);
  writeJsonSeeds(folders[1]);
  writeZipSeeds(folders[2]);
  return 0;
}
