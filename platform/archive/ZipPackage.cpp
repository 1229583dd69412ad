#include "archive/ZipPackage.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace platform::archive {
namespace {

struct ReaderCloser {
  void operator()(struct archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<struct archive, ReaderCloser>;

std::string reasonOf(struct archive* reader, const char* fallback) {
  const char* text = reader != nullptr ? archive_error_string(reader) : nullptr;
  return text != nullptr ? text : fallback;
}

Reader openZip(const std::string& path, std::string* error) {
  Reader reader(archive_read_new());
  if (!reader) {
    *error = "cannot allocate the archive reader";
    return {};
  }
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_filename(reader.get(), path.c_str(), 65536) != ARCHIVE_OK) {
    *error = reasonOf(reader.get(), "cannot open archive");
    return {};
  }
  return reader;
}

}  // namespace

bool listZipEntries(const std::string& archivePath, std::vector<std::string>* names,
                    std::string* error) {
  names->clear();
  Reader reader = openZip(archivePath, error);
  if (!reader) return false;
  struct archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF) {
    if (status < ARCHIVE_WARN) {
      *error = reasonOf(reader.get(), "cannot read archive");
      return false;
    }
    const char* name = archive_entry_pathname(entry);
    names->push_back(name != nullptr ? name : "");
  }
  return true;
}

bool readZipEntry(const std::string& archivePath, const std::string& name, std::string* contents,
                  std::string* error) {
  contents->clear();
  Reader reader = openZip(archivePath, error);
  if (!reader) return false;
  struct archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF) {
    if (status < ARCHIVE_WARN) {
      *error = reasonOf(reader.get(), "cannot read archive");
      return false;
    }
    const char* entryName = archive_entry_pathname(entry);
    if (entryName == nullptr || name != entryName || archive_entry_filetype(entry) != AE_IFREG) {
      continue;
    }
    char block[65536];
    for (;;) {
      const la_ssize_t read = archive_read_data(reader.get(), block, sizeof block);
      if (read == 0) return true;
      if (read < 0) {
        *error = reasonOf(reader.get(), "cannot read entry");
        return false;
      }
      if (contents->size() + size_t(read) > kMaxPartBytes) {
        *error = name + " is larger than the package reader accepts";
        contents->clear();
        return false;
      }
      contents->append(block, size_t(read));
    }
  }
  *error = name + ": not found in archive";
  return false;
}

}  // namespace platform::archive
