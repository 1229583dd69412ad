#include "archive/ZipUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <mutex>

#include "archive/ZipPackage.h"

namespace platform::archive {
namespace {

struct ArchiveCloser {
  void operator()(struct archive* reader) const { archive_read_free(reader); }
};
struct DiskWriterCloser {
  void operator()(struct archive* writer) const { archive_write_free(writer); }
};

bool failed(int status) { return status < ARCHIVE_WARN; }

// Copies the current entry's data from the reader to the disk writer; false past the largest
// part a package may hold (a small deflated entry can inflate to gigabytes).
bool copyData(struct archive* reader, struct archive* writer) {
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int status = archive_read_data_block(reader, &block, &size, &offset);
    if (status == ARCHIVE_EOF) return true;
    if (failed(status) || offset < 0 || uint64_t(offset) + size > kMaxPartBytes ||
        failed(int(archive_write_data_block(writer, block, size, offset)))) {
      return false;
    }
  }
}

class LibarchiveZipUnpacker : public ZipUnpacker {
 public:
  int unpack(const std::string& archivePath, const std::string& destination) override {
    std::unique_ptr<struct archive, ArchiveCloser> reader(archive_read_new());
    std::unique_ptr<struct archive, DiskWriterCloser> writer(archive_write_disk_new());
    if (!reader || !writer) return kUnpackerUnavailable;
    archive_read_support_format_zip(reader.get());
    // Entry names are put below the folder (an absolute name is refused below); ".." parts and
    // paths through symbolic links are refused by the disk writer.
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 65536) != ARCHIVE_OK) {
      return kUnpackFailed;
    }
    // The disk writer refuses paths through symbolic links, so the folder is given resolved.
    std::error_code error;
    const std::string folder = std::filesystem::canonical(destination, error).string();
    if (error) return kUnpackFailed;
    struct archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF) {
      if (failed(status)) return kUnpackFailed;
      const mode_t type = archive_entry_filetype(entry);
      const char* name = archive_entry_pathname(entry);
      // Links and devices have no place in a document package.
      if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || !name) {
        continue;
      }
      if (name[0] == '/') return kUnpackFailed;
      // The disk writer makes a file as long as its entry says, whatever data follows.
      if (archive_entry_size_is_set(entry) && uint64_t(archive_entry_size(entry)) > kMaxPartBytes) {
        return kUnpackFailed;
      }
      archive_entry_set_pathname(entry, (folder + "/" + name).c_str());
      archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
      if (failed(archive_write_header(writer.get(), entry))) return kUnpackFailed;
      if (type == AE_IFREG && !copyData(reader.get(), writer.get())) return kUnpackFailed;
      if (failed(archive_write_finish_entry(writer.get()))) return kUnpackFailed;
    }
    return failed(archive_write_close(writer.get())) ? kUnpackFailed : kUnpacked;
  }
};

std::mutex unpackerMutex;  // guards installed
std::shared_ptr<ZipUnpacker> installed;

}  // namespace

std::shared_ptr<ZipUnpacker> zipUnpacker() {
  std::lock_guard lock(unpackerMutex);
  if (!installed) installed = std::make_shared<LibarchiveZipUnpacker>();
  return installed;
}

void setZipUnpacker(std::shared_ptr<ZipUnpacker> unpacker) {
  std::lock_guard lock(unpackerMutex);
  installed = std::move(unpacker);
}

}  // namespace platform::archive
