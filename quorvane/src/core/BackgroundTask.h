#pragma once

#include <QAtomicInt>
#include <exception>
#include <memory>

#include "core/AbstractCommand.h"
#include "core/TaskStatus.h"

class FilterResult;

// A cancellable top-level task whose call runs a page through the stage chain.
class BackgroundTask : public AbstractCommand<std::shared_ptr<FilterResult>>, public TaskStatus {
 public:
  class CancelledException : public std::exception {
   public:
    const char* what() const noexcept override { return "BackgroundTask cancelled"; }
  };

  explicit BackgroundTask(int kind) : m_kind(kind) {}

  // Any thread: a single store the task sees at its next check.
  void cancel() override { m_cancelFlag.storeRelaxed(1); }
  bool isCancelled() const override { return m_cancelFlag.loadRelaxed() != 0; }
  void throwIfCancelled() const override {
    if (isCancelled()) throw CancelledException();
  }

  int kind() const { return m_kind; }

 private:
  QAtomicInt m_cancelFlag{0};
  int m_kind;
};
