// Unpacking of ZIP archives (Word and Excel packages) in process, in place of the command-line
// tar that reads ZIP on other systems; GNU tar cannot. Results keep the exit codes callers
// were written for, so their messages and failure paths stay the same.
#pragma once

#include <memory>
#include <string>

namespace platform::archive {

inline constexpr int kUnpacked = 0;
inline constexpr int kUnpackFailed = 1;          // the archive could not be read or written out
inline constexpr int kUnpackerUnavailable = -2;  // the unpacker could not be started

class ZipUnpacker {
 public:
  virtual ~ZipUnpacker() = default;
  // Unpacks the files and folders of the archive into the existing destination folder. Entries
  // that are neither, absolute names and names that climb out of the folder are not written; a
  // file larger than kMaxPartBytes (ZipPackage.h), declared or unpacked, fails the unpacking.
  virtual int unpack(const std::string& archivePath, const std::string& destination) = 0;
};

// The unpacker in use: libarchive unless a test installed another; null restores libarchive.
std::shared_ptr<ZipUnpacker> zipUnpacker();
void setZipUnpacker(std::shared_ptr<ZipUnpacker> unpacker);

}  // namespace platform::archive
