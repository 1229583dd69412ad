/*
 * Turns the cancel flag into an exception that unwinds the polling work.
 */
#include "core/TaskStatus.h"

#include <stdexcept>

void SimpleTaskStatus::throwIfCancelled() const {
  if (m_cancelled) {
    throw std::runtime_error("Task was cancelled");
  }
}
