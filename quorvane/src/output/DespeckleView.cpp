#include "output/DespeckleView.h"

#include <QPointer>
#include <atomic>
#include <exception>

#include "core/BackgroundExecutor.h"
#include "core/ProcessingIndicationWidget.h"
#include "core/TaskStatus.h"
#include "interaction/BasicImageView.h"

namespace output {

namespace {

class TaskCancelException : public std::exception {
 public:
  const char* what() const noexcept override { return "Task cancelled"; }
};

}  // namespace

// Set from the GUI thread, read by the worker.
class DespeckleView::TaskCancelHandle : public TaskStatus {
 public:
  void cancel() override { m_cancelled.exchange(1); }
  bool isCancelled() const override { return m_cancelled.load() != 0; }
  void throwIfCancelled() const override {
    if (isCancelled()) throw TaskCancelException();
  }

 private:
  std::atomic<int> m_cancelled{0};
};

class DespeckleView::DespeckleResult : public AbstractCommand<void> {
 public:
  DespeckleResult(QPointer<DespeckleView> owner, std::shared_ptr<TaskCancelHandle> cancelHandle,
                  DespeckleSnapshot snapshot, DespeckleVisualization visualization)
      : m_owner(std::move(owner)),
        m_cancelHandle(std::move(cancelHandle)),
        m_snapshot(std::move(snapshot)),
        m_visualization(std::move(visualization)) {}

  void operator()() override {
    if (m_cancelHandle->isCancelled() || !m_owner) return;
    m_owner->showDespeckleResult(m_snapshot, m_visualization);
  }

 private:
  QPointer<DespeckleView> m_owner;
  std::shared_ptr<TaskCancelHandle> m_cancelHandle;
  DespeckleSnapshot m_snapshot;
  DespeckleVisualization m_visualization;
};

// Runs on the executor's worker on its own copy of the snapshot.
class DespeckleView::DespeckleTask : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
 public:
  DespeckleTask(DespeckleView* owner, DespeckleSnapshot snapshot,
                std::shared_ptr<TaskCancelHandle> cancelHandle, double level)
      : m_owner(owner),
        m_snapshot(std::move(snapshot)),
        m_cancelHandle(std::move(cancelHandle)),
        m_level(level) {}

  BackgroundExecutor::TaskResultPtr operator()() override {
    try {
      m_cancelHandle->throwIfCancelled();
      m_snapshot = m_snapshot.redespeckle(m_level, *m_cancelHandle, nullptr);
      m_cancelHandle->throwIfCancelled();
      DespeckleVisualization visualization = m_snapshot.visualize();
      m_cancelHandle->throwIfCancelled();
      return std::make_shared<DespeckleResult>(m_owner, m_cancelHandle, m_snapshot,
                                               std::move(visualization));
    } catch (const TaskCancelException&) {
      return nullptr;
    }
  }

 private:
  QPointer<DespeckleView> m_owner;
  DespeckleSnapshot m_snapshot;
  std::shared_ptr<TaskCancelHandle> m_cancelHandle;
  double m_level;
};

DespeckleView::DespeckleView(const DespeckleSnapshot& snapshot,
                             const DespeckleVisualization& visualization)
    : m_snapshot(snapshot),
      m_processingIndicator(new ProcessingIndicationWidget(this)),
      m_requestedLevel(snapshot.level()) {
  addWidget(m_processingIndicator);
  if (!visualization.image.isNull()) {
    auto* view = new BasicImageView(visualization.image, visualization.downscaledImage);
    setCurrentIndex(addWidget(view));
  }
}

DespeckleView::~DespeckleView() { cancelTask(); }

void DespeckleView::despeckleLevelChanged(double level, bool* handled) {
  if (level == m_requestedLevel) return;
  m_requestedLevel = level;
  if (!isVisible()) return;
  *handled = true;
  startDespeckling(currentWidget() == m_processingIndicator);
}

void DespeckleView::showEvent(QShowEvent* event) {
  QStackedWidget::showEvent(event);
  if (currentWidget() == m_processingIndicator) startDespeckling(false);
}

void DespeckleView::hideEvent(QHideEvent* event) {
  QStackedWidget::hideEvent(event);
  cancelTask();
}

void DespeckleView::startDespeckling(bool flash) {
  dropImageViews();
  if (flash) {
    m_processingIndicator->flashRestart();
  } else {
    m_processingIndicator->resetIndication();
  }
  cancelTask();
  m_cancelHandle = std::make_shared<TaskCancelHandle>();
  ImageViewBase::backgroundExecutor().enqueueTask(
      std::make_shared<DespeckleTask>(this, m_snapshot, m_cancelHandle, m_requestedLevel));
}

void DespeckleView::cancelTask() {
  if (m_cancelHandle) {
    m_cancelHandle->cancel();
    m_cancelHandle.reset();
  }
}

void DespeckleView::dropImageViews() {
  while (count() > 1) {
    QWidget* view = widget(1);
    removeWidget(view);
    delete view;
  }
}

void DespeckleView::showDespeckleResult(const DespeckleSnapshot& snapshot,
                                        const DespeckleVisualization& visualization) {
  m_snapshot = snapshot;
  dropImageViews();
  auto* view = new BasicImageView(visualization.image, visualization.downscaledImage,
                                  Margins(10, 10, 10, 10));
  setCurrentIndex(addWidget(view));
  emit imageViewCreated(view);
}

}  // namespace output
