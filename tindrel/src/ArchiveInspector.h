// Reads the headers of the new installation archive before anything of it is unpacked, and
// refuses what an installer must never create: device nodes, FIFOs, members whose names or
// links reach outside the installation folder, and formats GNU tar might read differently.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindrel {

struct ArchiveMember {
  enum class Kind { File, HardLink, SymbolicLink, Folder };
  std::string name;  // as unpacked: without the archive's top folder
  Kind kind = Kind::File;
  std::uint64_t size = 0;
  std::string link;  // link target; for hard links without the top folder too
};

// The members the archive open as `descriptor` installs (the top folder dropped, as tar's
// --strip-components=1 does), in archive order. Nothing, with `problem` set, when the archive
// is damaged or holds anything refused above.
std::optional<std::vector<ArchiveMember>> inspectArchive(int descriptor, std::string* problem);

}  // namespace tindrel
