#include "VcdiffCodeTable.h"

namespace tindrel::vcdiff {
namespace {

CodeTable buildDefaultTable() {
  CodeTable table{};
  std::size_t index = 0;
  table[index++] = {{kRun, 0, 0}, {}};
  for (std::uint8_t size = 0; size <= 17; ++size) table[index++] = {{kAdd, size, 0}, {}};
  for (std::uint8_t mode = 0; mode <= 8; ++mode) {
    table[index++] = {{kCopy, 0, mode}, {}};
    for (std::uint8_t size = 4; size <= 18; ++size) table[index++] = {{kCopy, size, mode}, {}};
  }
  for (std::uint8_t mode = 0; mode <= 5; ++mode) {
    for (std::uint8_t add = 1; add <= 4; ++add) {
      for (std::uint8_t copy = 4; copy <= 6; ++copy) {
        table[index++] = {{kAdd, add, 0}, {kCopy, copy, mode}};
      }
    }
  }
  for (std::uint8_t mode = 6; mode <= 8; ++mode) {
    for (std::uint8_t add = 1; add <= 4; ++add) table[index++] = {{kAdd, add, 0}, {kCopy, 4, mode}};
  }
  for (std::uint8_t mode = 0; mode <= 8; ++mode) table[index++] = {{kCopy, 4, mode}, {kAdd, 1, 0}};
  return table;
}

}  // namespace

const CodeTable& defaultCodeTable() {
  static const CodeTable table = buildDefaultTable();
  return table;
}

}  // namespace tindrel::vcdiff
