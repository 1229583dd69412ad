#pragma once

// Cancellation state that long-running work polls between its steps.
class TaskStatus {
 public:
  virtual ~TaskStatus() = default;
  virtual void cancel() = 0;
  virtual bool isCancelled() const = 0;
  // Leaves the work by an exception of the implementation's choice when cancelled.
  virtual void throwIfCancelled() const = 0;
};

// A plain flag; the batch driver hands one that nobody cancels to the first task.
class SimpleTaskStatus : public TaskStatus {
 public:
  void cancel() override { m_cancelled = true; }
  bool isCancelled() const override { return m_cancelled; }
  void throwIfCancelled() const override;

 private:
  bool m_cancelled = false;
};
