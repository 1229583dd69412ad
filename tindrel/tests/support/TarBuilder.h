// Tar archives member by member, for archives no tool would write: device nodes, FIFOs,
// links and names that reach outside, pax and GNU long-name records.
#pragma once

#include <cstdint>
#include <string>

#include "TestFiles.h"

namespace tindrel::test {

class TarBuilder {
 public:
  // A member of `type` ('0' file, '1' hard link, '2' symbolic link, '3' character device,
  // '5' folder, '6' FIFO, 'L' long name, 'x' pax records, ...) with `data` after its header.
  TarBuilder& add(char type, const std::string& name, const std::string& data = {},
                  const std::string& link = {}, unsigned mode = 0644);
  TarBuilder& file(const std::string& name, const std::string& content, unsigned mode = 0644) {
    return add('0', name, content, {}, mode);
  }
  TarBuilder& folder(const std::string& name) { return add('5', name, {}, {}, 0755); }
  // One pax record "<length> <key>=<value>\n".
  static std::string paxRecord(const std::string& key, const std::string& value);
  // Ends the archive as tar does: two zero blocks.
  Bytes bytes() const;

 private:
  Bytes body_;
};

}  // namespace tindrel::test
