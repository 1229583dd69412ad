#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spfit {

// Slot numbers for pairs of variables, the storage index of a sparse polynomial's terms.
class VariablePairMap {
 public:
  explicit VariablePairMap(size_t numVars);

  // Gives every unassigned pair, ordered and diagonal, the next slot.
  void assignAllPairs();
  // -1 when the pair has no slot.
  int64_t slotOf(size_t i, size_t j) const { return m_slots[i + j * m_numVars]; }
  size_t numVars() const { return m_numVars; }
  size_t numSlots() const { return m_numSlots; }

 private:
  size_t m_numVars;
  size_t m_numSlots = 0;
  std::vector<int64_t> m_slots;
};

}  // namespace spfit
