#include "core/OutOfMemoryHandler.h"

#include <QMetaObject>

OutOfMemoryHandler& OutOfMemoryHandler::instance() {
  static OutOfMemoryHandler handler;
  return handler;
}

void OutOfMemoryHandler::reportOutOfMemory() {
  QMutexLocker locker(&m_mutex);
  if (m_hadOutOfMemory) {
    return;
  }
  m_hadOutOfMemory = true;
  delete[] m_emergencyReserve;
  m_emergencyReserve = nullptr;
  // Receivers run later in the handler's own thread, not inside the failing job.
  QMetaObject::invokeMethod(this, "outOfMemory", Qt::QueuedConnection);
}

bool OutOfMemoryHandler::hadOutOfMemory() const {
  QMutexLocker locker(&m_mutex);
  return m_hadOutOfMemory;
}
