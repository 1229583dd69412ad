// The default instruction code table of VCDIFF (RFC 3284, section 5.6): 256 entries, each one
// or two of NOOP, ADD, RUN and COPY with their sizes (0: size follows) and copy modes.
#pragma once

#include <array>
#include <cstdint>

namespace tindrel::vcdiff {

enum InstructionType : std::uint8_t { kNoop = 0, kAdd = 1, kRun = 2, kCopy = 3 };

struct HalfInstruction {
  std::uint8_t type = kNoop;
  std::uint8_t size = 0;
  std::uint8_t mode = 0;
};

struct CodeTableEntry {
  HalfInstruction first;
  HalfInstruction second;
};

using CodeTable = std::array<CodeTableEntry, 256>;

const CodeTable& defaultCodeTable();

}  // namespace tindrel::vcdiff
