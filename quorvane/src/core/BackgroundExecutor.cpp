/*
 * Passes jobs and results between two threads as posted Qt events. enqueueTask() posts the job to
 * the Dispatcher, which lives in the worker thread; a non-null result is posted back to Impl,
 * which lives in the constructing thread and runs it there. Results are applied only while that
 * thread processes events.
 */
#include "core/BackgroundExecutor.h"

#include <QCoreApplication>
#include <QThread>
#include <new>

#include "core/OutOfMemoryHandler.h"
#include "core/PayloadEvent.h"

using TaskEvent = PayloadEvent<BackgroundExecutor::TaskPtr>;
using ResultEvent = PayloadEvent<BackgroundExecutor::TaskResultPtr>;

// Lives in the worker thread and runs each job posted to it.
class BackgroundExecutor::Dispatcher : public QObject {
 public:
  explicit Dispatcher(QObject* resultReceiver) : m_resultReceiver(resultReceiver) {}

  bool event(QEvent* event) override {
    auto* taskEvent = dynamic_cast<TaskEvent*>(event);
    if (!taskEvent) {
      return QObject::event(event);
    }
    try {
      if (TaskResultPtr result = (*taskEvent->payload())()) {
        QCoreApplication::postEvent(m_resultReceiver, new ResultEvent(std::move(result)));
      }
    } catch (const std::bad_alloc&) {
      OutOfMemoryHandler::instance().reportOutOfMemory();
    }
    return true;
  }

 private:
  QObject* m_resultReceiver;
};

// The worker thread; as a QObject it stays in the constructing thread and applies results.
class BackgroundExecutor::Impl : public QThread {
 public:
  Impl() : m_dispatcher(new Dispatcher(this)) { m_dispatcher->moveToThread(this); }

  ~Impl() override {
    // The loop must have ended before the dispatcher is deleted, since a job may still be running
    // in it; jobs still queued by then are dropped.
    exit(0);
    wait();
    delete m_dispatcher;
  }

  void enqueue(const TaskPtr& task) {
    // Posting before the thread starts is fine: the event waits in the queue until the worker's
    // loop runs.
    QCoreApplication::postEvent(m_dispatcher, new TaskEvent(task));
    if (!m_started) {
      start(QThread::InheritPriority);
      m_started = true;
    }
  }

 protected:
  bool event(QEvent* event) override {
    if (auto* resultEvent = dynamic_cast<ResultEvent*>(event)) {
      (*resultEvent->payload())();
      return true;
    }
    return QThread::event(event);
  }

 private:
  Dispatcher* m_dispatcher;
  bool m_started = false;
};

BackgroundExecutor::BackgroundExecutor() : m_impl(std::make_unique<Impl>()) {}

BackgroundExecutor::~BackgroundExecutor() = default;

void BackgroundExecutor::enqueueTask(const TaskPtr& task) {
  if (m_impl) {
    m_impl->enqueue(task);
  }
}
