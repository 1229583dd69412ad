// Collects the Qt log lines written while it lives, from any thread.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace folivox::testing {

// One static mutex serves the handler and the readers, so a line logged on another thread is
// either wholly in a snapshot or not yet there. active() holds a single pointer, so one capture
// lives at a time.
class LogCapture {
 public:
  LogCapture() {
    QMutexLocker lock(&mutex());
    active() = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    // The handler goes back first, then the pointer is cleared under the lock: a call already
    // inside handle() finishes before the entries are destroyed, and a later one finds a null
    // pointer.
    qInstallMessageHandler(previous_);
    QMutexLocker lock(&mutex());
    active() = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines() const {
    QMutexLocker lock(&mutex());
    QStringList texts;
    for (const auto& entry : entries_) texts << entry.second;
    return texts;
  }
  std::vector<std::pair<QtMsgType, QString>> entries() const {
    QMutexLocker lock(&mutex());
    return entries_;
  }
  // Lines that contain `text`.
  int count(const QString& text) const { return lines().filter(text).size(); }
  bool contains(const QString& text) const { return count(text) > 0; }

 private:
  static QMutex& mutex() {
    static QMutex lock;  // guards active() and every capture's entries_
    return lock;
  }
  static LogCapture*& active() {
    static LogCapture* capture = nullptr;
    return capture;
  }
  // Static because Qt takes a plain function pointer. Captured lines are not passed on to
  // previous_.
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    QMutexLocker lock(&mutex());
    if (active() != nullptr) active()->entries_.emplace_back(type, text);
  }

  QtMessageHandler previous_ = nullptr;
  std::vector<std::pair<QtMsgType, QString>> entries_;
};

}  // namespace folivox::testing
