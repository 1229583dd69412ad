// Reading the parts of a ZIP package (Word and Excel files) in memory, in place of listing and
// extracting them with the command-line tar, which cannot read ZIP here. Read only; each call
// opens the file afresh, so any thread may use it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::archive {

// Parts larger than this are refused, here and by the unpacker: a document package never needs
// them, and a crafted package must not make a reader allocate (or fill a disk) without bound.
inline constexpr size_t kMaxPartBytes = size_t{64} << 20;

// The names of every entry in archive order (folders end in "/"). False with a reason when the
// file is not a readable ZIP archive.
bool listZipEntries(const std::string& archivePath, std::vector<std::string>* names,
                    std::string* error);

// The bytes of the named regular-file entry. False with a reason when the archive cannot be
// read, holds no such entry or the entry exceeds kMaxPartBytes.
bool readZipEntry(const std::string& archivePath, const std::string& name, std::string* contents,
                  std::string* error);

}  // namespace platform::archive
