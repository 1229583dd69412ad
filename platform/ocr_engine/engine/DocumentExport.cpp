/*
 * Turns recognised pages into one file on disk, with exportDocument picking the writer by format
 * code. Plain text goes out in a single write, while the Word and Excel writers share a flat list
 * of lines in which a page break is an empty string. The Word writer packs three XML parts into a
 * zip through libarchive; the Excel writer puts one line per row into the first column through
 * libxlsxwriter. A file that cannot be created or finished raises EngineError, so callers need
 * guarded around the call. Nothing is kept between calls.
 */
#include "engine/DocumentExport.h"

#include <archive.h>
#include <archive_entry.h>
#include <xlsxwriter.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "OcrEngineApi.h"
#include "engine/EngineError.h"

namespace ocr_engine {
namespace {

void writeText(const std::vector<RecognisedPage>& pages, const std::string& path) {
  const std::string text = documentText(pages);
  // Binary mode writes the UTF-8 bytes as they are, and trunc replaces an existing file.
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  if (!stream) throw EngineError(kFailed, "cannot create " + path);
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.close();
  // Closing flushes the buffer, so a full disk may show up only here; the stream state covers both
  // the write and the close.
  if (!stream) throw EngineError(kFailed, "cannot write " + path);
}

// Works byte by byte, which UTF-8 allows: the bytes of a multi-byte character are all 0x80 or
// above and cannot match a case. "R&D" grows from 3 bytes to 7.
std::string escapeXml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Every line of every page, pages separated by an empty line.
std::vector<std::string> documentLines(const std::vector<RecognisedPage>& pages) {
  std::vector<std::string> lines;
  for (size_t p = 0; p < pages.size(); ++p) {
    // Pages of two lines and one line give four entries, the third of them empty. A page without
    // lines still gets its separator.
    if (p > 0) lines.emplace_back();
    for (const RecognisedLine& line : pages[p].lines) lines.push_back(line.text());
  }
  return lines;
}

// The override gives the main part its Word type; under the xml default alone it would count as
// generic XML.
constexpr const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

// A reader finds the main part through this relationship, so its target must match the entry name
// used in writeWord.
constexpr const char* kPackageRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

// archive_write_free also closes an archive that is still open, so an exception halfway through
// writeWord leaks nothing.
struct ArchiveWriterFree {
  void operator()(archive* writer) const { archive_write_free(writer); }
};

void addZipEntry(archive* writer, const char* name, const std::string& content) {
  std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                      &archive_entry_free);
  archive_entry_set_pathname(entry.get(), name);
  // The size is declared before the header is written, and the data call must then take exactly
  // that many bytes; a short count is a failure.
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(content.size()));
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  if (archive_write_header(writer, entry.get()) != ARCHIVE_OK ||
      archive_write_data(writer, content.data(), content.size()) !=
          static_cast<la_ssize_t>(content.size())) {
    throw EngineError(kFailed,
                      std::string("cannot write ") + name + ": " + archive_error_string(writer));
  }
}

// One paragraph per text line.
std::string wordDocumentXml(const std::vector<RecognisedPage>& pages) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>";
  for (const std::string& line : documentLines(pages)) {
    xml << "<w:p>";
    // An empty line stays as an empty paragraph, which keeps the gap between pages. The preserve
    // attribute stops a reader from dropping spaces at the ends of a line.
    if (!line.empty())
      xml << "<w:r><w:t xml:space=\"preserve\">" << escapeXml(line) << "</w:t></w:r>";
    xml << "</w:p>";
  }
  xml << "</w:body></w:document>";
  return xml.str();
}

void writeWord(const std::vector<RecognisedPage>& pages, const std::string& path) {
  std::unique_ptr<archive, ArchiveWriterFree> writer(archive_write_new());
  // The order matters: the null test comes first, and libarchive needs the format set before the
  // file is opened.
  if (!writer || archive_write_set_format_zip(writer.get()) != ARCHIVE_OK ||
      archive_write_open_filename(writer.get(), path.c_str()) != ARCHIVE_OK) {
    throw EngineError(kFailed, "cannot create " + path);
  }
  addZipEntry(writer.get(), "[Content_Types].xml", kContentTypes);
  addZipEntry(writer.get(), "_rels/.rels", kPackageRelationships);
  addZipEntry(writer.get(), "word/document.xml", wordDocumentXml(pages));
  // Closing writes the zip's central directory, without which the file is unreadable. It is called
  // explicitly because the deleter would drop its result.
  if (archive_write_close(writer.get()) != ARCHIVE_OK) {
    throw EngineError(kFailed, "cannot finish " + path);
  }
}

void writeExcel(const std::vector<RecognisedPage>& pages, const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) throw EngineError(kFailed, "cannot create " + path);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_row_t row = 0;
  for (const std::string& line : documentLines(pages)) {
    if (!line.empty()) worksheet_write_string(sheet, row, 0, line.c_str(), nullptr);
    // The row advances for empty lines too: after a first page of two lines (rows 0 and 1), row 2
    // stays blank and the next page starts at row 3.
    ++row;
  }
  // The workbook file is assembled here, and the call frees the workbook even when it fails, so
  // the pointer must not be used afterwards.
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR) {
    throw EngineError(kFailed, std::string("cannot write ") + path + ": " + lxw_strerror(error));
  }
}

}  // namespace

void exportDocument(const std::vector<RecognisedPage>& pages, const std::string& path,
                    int32_t format) {
  switch (format) {
    case kFormatText:
      return writeText(pages, path);
    case kFormatWord:
      return writeWord(pages, path);
    case kFormatExcel:
      return writeExcel(pages, path);
    default:
      // An unknown code is refused before a file is created or truncated.
      throw EngineError(kInvalidArgument, "unknown export format " + std::to_string(format));
  }
}

}  // namespace ocr_engine
