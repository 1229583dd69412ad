// Reads arbitrary bytes as the archive the apply phase is about to unpack. Whatever it accepts
// must stay inside the installation: no absolute names, no "..", no link pointing out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ArchiveInspector.h"
#include "MemoryFile.h"

namespace {

bool climbs(const std::string& path) {
  return path.empty() || path[0] == '/' || path == ".." || path.rfind("../", 0) == 0 ||
         path.find("/../") != std::string::npos ||
         (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tindrel::fuzz::MemoryFile archive(data, size);
  std::string problem;
  const auto members = tindrel::inspectArchive(archive.descriptor(), &problem);
  if (!members) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  for (const tindrel::ArchiveMember& member : *members) {
    if (climbs(member.name)) __builtin_trap();
    if (member.kind == tindrel::ArchiveMember::Kind::HardLink && climbs(member.link)) {
      __builtin_trap();
    }
    if (member.kind == tindrel::ArchiveMember::Kind::SymbolicLink &&
        (member.link.empty() || member.link[0] == '/')) {
      __builtin_trap();
    }
  }
  return 0;
}
