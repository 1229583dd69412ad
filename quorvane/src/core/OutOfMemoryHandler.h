#pragma once

#include <QMutex>
#include <QObject>

// The one place that learns of an allocation failure in background work: on the first one it
// frees the emergency reserve (when the host made one) and announces it once.
class OutOfMemoryHandler : public QObject {
  Q_OBJECT

 public:
  static OutOfMemoryHandler& instance();

  // Any thread; only the first call has an effect.
  void reportOutOfMemory();
  bool hadOutOfMemory() const;

 signals:
  void outOfMemory();

 private:
  OutOfMemoryHandler() = default;

  mutable QMutex m_mutex;
  char* m_emergencyReserve = nullptr;
  bool m_hadOutOfMemory = false;
};
