/*
 * Numbers ordered pairs of variables in a column-major table where -1 marks a pair without a slot.
 */
#include "math/spfit/VariablePairMap.h"

namespace spfit {

VariablePairMap::VariablePairMap(size_t numVars)
    : m_numVars(numVars), m_slots(numVars * numVars, -1) {}

void VariablePairMap::assignAllPairs() {
  for (size_t i = 0; i < m_numVars; ++i) {
    for (size_t j = 0; j < m_numVars; ++j) {
      int64_t& slot = m_slots[i + j * m_numVars];
      // Pairs that have a slot keep it, so a repeated call adds none.
      if (slot < 0) {
        slot = int64_t(m_numSlots++);
      }
    }
  }
}

}  // namespace spfit
