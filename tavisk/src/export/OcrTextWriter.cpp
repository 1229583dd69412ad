#include "export/OcrTextWriter.h"

#include <fstream>

#include "core/Log.h"
#include "files/StagedFile.h"

namespace tavisk {
namespace {

std::string joinPages(const std::vector<std::string>& pages) {
  std::string text;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].empty()) continue;
    if (i != 0) text += '\n';
    text += pages[i];
  }
  return text;
}

bool writePlainText(const std::string& text, const std::string& path) {
  ::platform::files::StagedFile staged(path);
  std::ofstream stream;
  if (staged.isOpen()) stream.open(staged.path(), std::ios::binary | std::ios::trunc);
  if (!stream.is_open()) {
    writeLog(TAVISK_LOG_ERROR, "ocr", "[ocr_text_writer_txt] open failed: %s", path.c_str());
    return false;
  }
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.close();
  const bool good = stream.good() && staged.commit();
  writeLog(TAVISK_LOG_INFO, "ocr", "[ocr_text_writer_txt] ok=%d bytes=%zu path=%s", good ? 1 : 0,
           text.size(), path.c_str());
  return good;
}

}  // namespace

bool ocr_text_writer(const std::vector<std::string>& pages, const std::string& path, int format) {
  const std::string text = joinPages(pages);
  if (text.empty()) {
    writeLog(TAVISK_LOG_WARN, "ocr", "[ocr_text_writer] empty text pages=%zu", pages.size());
    return false;
  }
  switch (format) {
    case 0:
      return writePlainText(text, path);
    case 1:
      writeLog(TAVISK_LOG_ERROR, "ocr", "[ocr_text_writer] DOCX export not compiled");
      return false;
    case 2:
      writeLog(TAVISK_LOG_ERROR, "ocr", "[ocr_text_writer] XLSX export not compiled");
      return false;
    default:
      writeLog(TAVISK_LOG_ERROR, "ocr", "[ocr_text_writer] unsupported output format %d", format);
      return false;
  }
}

}  // namespace tavisk
