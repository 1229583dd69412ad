/*
 * Reads ZIP archives through libarchive, either collecting the entry names or loading one entry
 * into memory. Both public functions pass a visitor to forEachEntry(), which opens the archive,
 * walks its headers in order and lets the visitor stop the walk. The first failure writes its
 * reason to the caller's error string and ends the call with false.
 */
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

// libarchive may have no message for a failure, and the fallback keeps the reason from being built
// from a null pointer.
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

// Calls `visit` with each entry in archive order until it returns true (found) or the entries
// end; false with a reason when the archive cannot be read.
template <typename Visit>
bool forEachEntry(const std::string& path, std::string* error, Visit visit) {
  Reader reader = openZip(path, error);
  if (!reader) return false;
  struct archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF) {
    // Statuses from ARCHIVE_WARN upward still deliver an entry, so only worse ones end the walk.
    if (status < ARCHIVE_WARN) {
      *error = reasonOf(reader.get(), "cannot read archive");
      return false;
    }
    bool stop = false;
    // A visitor that returns false has already set the reason. Stopping early and reaching the end
    // both return true, so a caller that searches must record for itself whether it found
    // anything.
    if (!visit(reader.get(), entry, &stop)) return false;
    if (stop) return true;
  }
  return true;
}

bool readData(struct archive* reader, const std::string& name, std::string* contents,
              std::string* error) {
  char block[65536];
  for (;;) {
    const la_ssize_t read = archive_read_data(reader, block, sizeof block);
    if (read == 0) return true;
    if (read < 0) {
      *error = reasonOf(reader, "cannot read entry");
      return false;
    }
    // The limit applies to the bytes actually unpacked, not to a declared size, and is checked
    // before they are appended. An entry of exactly kMaxPartBytes still passes.
    if (contents->size() + size_t(read) > kMaxPartBytes) {
      *error = name + " is larger than the package reader accepts";
      contents->clear();
      return false;
    }
    contents->append(block, size_t(read));
  }
}

}  // namespace

bool listZipEntries(const std::string& archivePath, std::vector<std::string>* names,
                    std::string* error) {
  names->clear();
  return forEachEntry(archivePath, error,
                      [names](struct archive*, struct archive_entry* entry, bool*) {
                        const char* name = archive_entry_pathname(entry);
                        // A nameless entry is listed as an empty string, so the list keeps one
                        // element for each entry visited.
                        names->push_back(name != nullptr ? name : "");
                        return true;
                      });
}

bool readZipEntry(const std::string& archivePath, const std::string& name, std::string* contents,
                  std::string* error) {
  contents->clear();
  bool found = false;
  const bool read = forEachEntry(
      archivePath, error, [&](struct archive* reader, struct archive_entry* entry, bool* stop) {
        const char* entryName = archive_entry_pathname(entry);
        // A folder or link of the same name is passed over. If several files share the name, the
        // first in archive order is the one read.
        if (entryName == nullptr || name != entryName ||
            archive_entry_filetype(entry) != AE_IFREG) {
          return true;
        }
        found = *stop = true;
        return readData(reader, name, contents, error);
      });
  // The reason is written only after a complete walk, so it does not replace one left by a failed
  // read.
  if (read && !found) *error = name + ": not found in archive";
  return read && found;
}

}  // namespace platform::archive
