#pragma once

#include <memory>

#include "core/AbstractCommand.h"

// Runs short jobs one after another on one worker thread and applies each job's result in
// the thread that created the executor (the GUI thread). A job must not touch widgets; its
// result may, after checking that its target still exists.
class BackgroundExecutor {
 public:
  using TaskResultPtr = std::shared_ptr<AbstractCommand<void>>;
  using TaskPtr = std::shared_ptr<AbstractCommand<TaskResultPtr>>;

  BackgroundExecutor();
  ~BackgroundExecutor();

  BackgroundExecutor(const BackgroundExecutor&) = delete;
  BackgroundExecutor& operator=(const BackgroundExecutor&) = delete;

  // Starts the worker thread with the first job.
  void enqueueTask(const TaskPtr& task);

 private:
  class Dispatcher;
  class Impl;

  std::unique_ptr<Impl> m_impl;
};
