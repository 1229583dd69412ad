/*
 * Shows the despeckling preview and redoes it for a new level without blocking the GUI.
 * startDespeckling() brings the busy indicator to the front, cancels the older task and queues a
 * DespeckleTask with a fresh cancel handle; the task works on its own snapshot and returns a
 * DespeckleResult, which hands snapshot and preview to showDespeckleResult(). View, task and
 * result share the handle, so a cancel takes effect at either stage. Index 0 of the stack belongs
 * to the indicator, and a preview or its debug tabs sit at index 1.
 */
#include "output/DespeckleView.h"

#include <QPointer>
#include <atomic>
#include <exception>

#include "core/BackgroundExecutor.h"
#include "core/DebugImageView.h"
#include "core/ProcessingIndicationWidget.h"
#include "core/TabbedDebugImages.h"
#include "core/TaskStatus.h"
#include "interaction/BasicImageView.h"

namespace output {

namespace {

// Unwinds out of the despeckling at a checkpoint; DespeckleTask catches it, so a cancelled run
// ends as a null result and not as an error.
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
                  std::unique_ptr<DebugImages> debugImages, DespeckleSnapshot snapshot,
                  DespeckleVisualization visualization)
      : m_owner(std::move(owner)),
        m_cancelHandle(std::move(cancelHandle)),
        m_debugImages(std::move(debugImages)),
        m_snapshot(std::move(snapshot)),
        m_visualization(std::move(visualization)) {}

  // Both tests are needed: the view may have been destroyed, or another level asked for, after the
  // task passed its last check but before this command runs.
  void operator()() override {
    if (m_cancelHandle->isCancelled() || !m_owner) return;
    m_owner->showDespeckleResult(m_snapshot, m_visualization, m_debugImages.get());
  }

 private:
  QPointer<DespeckleView> m_owner;
  std::shared_ptr<TaskCancelHandle> m_cancelHandle;
  std::unique_ptr<DebugImages> m_debugImages;
  DespeckleSnapshot m_snapshot;
  DespeckleVisualization m_visualization;
};

// Runs on the executor's worker on its own copy of the snapshot.
class DespeckleView::DespeckleTask : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
 public:
  DespeckleTask(DespeckleView* owner, DespeckleSnapshot snapshot,
                std::shared_ptr<TaskCancelHandle> cancelHandle,
                std::unique_ptr<DebugImages> debugImages, double level)
      : m_owner(owner),
        m_snapshot(std::move(snapshot)),
        m_cancelHandle(std::move(cancelHandle)),
        m_debugImages(std::move(debugImages)),
        m_level(level) {}

  BackgroundExecutor::TaskResultPtr operator()() override {
    try {
      m_cancelHandle->throwIfCancelled();
      m_snapshot = m_snapshot.redespeckle(m_level, *m_cancelHandle, m_debugImages.get());
      m_cancelHandle->throwIfCancelled();
      DespeckleVisualization visualization = m_snapshot.visualize();
      m_cancelHandle->throwIfCancelled();
      // The debug images move into the result, which leaves the task fit for a single run.
      return std::make_shared<DespeckleResult>(m_owner, m_cancelHandle, std::move(m_debugImages),
                                               m_snapshot, std::move(visualization));
    } catch (const TaskCancelException&) {
      return nullptr;
    }
  }

 private:
  QPointer<DespeckleView> m_owner;
  DespeckleSnapshot m_snapshot;
  std::shared_ptr<TaskCancelHandle> m_cancelHandle;
  std::unique_ptr<DebugImages> m_debugImages;
  double m_level;
};

DespeckleView::DespeckleView(const DespeckleSnapshot& snapshot,
                             const DespeckleVisualization& visualization, bool debug)
    : m_snapshot(snapshot),
      m_processingIndicator(new ProcessingIndicationWidget(this)),
      m_requestedLevel(snapshot.level()),
      m_debug(debug) {
  addWidget(m_processingIndicator);
  if (!visualization.image.isNull()) {
    auto* view = new BasicImageView(visualization.image, visualization.downscaledImage);
    setCurrentIndex(addWidget(view));
  }
}

DespeckleView::~DespeckleView() { cancelTask(); }

void DespeckleView::despeckleLevelChanged(double level, bool* handled) {
  if (level == m_requestedLevel) return;
  // Recorded even while hidden, so that a view still waiting for its first preview starts with
  // this level in showEvent().
  m_requestedLevel = level;
  if (!isVisible()) return;
  *handled = true;
  // With the indicator already in front a run is being replaced, and it restarts with a flash;
  // coming from a preview it starts plain.
  startDespeckling(currentWidget() == m_processingIndicator);
}

void DespeckleView::showEvent(QShowEvent* event) {
  QStackedWidget::showEvent(event);
  // The indicator is still in front if no preview was given or if hiding cut a run short; a
  // finished preview is kept.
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
  // Must come before the new handle is made: cancelTask() flags whatever m_cancelHandle holds,
  // which would otherwise be the handle of the task about to be queued.
  cancelTask();
  m_cancelHandle = std::make_shared<TaskCancelHandle>();
  ImageViewBase::backgroundExecutor().enqueueTask(std::make_shared<DespeckleTask>(
      this, m_snapshot, m_cancelHandle,
      m_debug ? std::make_unique<DebugImagesImpl>() : std::unique_ptr<DebugImages>(),
      m_requestedLevel));
}

void DespeckleView::cancelTask() {
  if (m_cancelHandle) {
    m_cancelHandle->cancel();
    m_cancelHandle.reset();
  }
}

void DespeckleView::dropImageViews() {
  while (count() > 1) {
    // Index 1 each time, since later pages move down. removeWidget() does not delete the page, so
    // that is done here.
    QWidget* view = widget(1);
    removeWidget(view);
    delete view;
  }
}

void DespeckleView::showDespeckleResult(const DespeckleSnapshot& snapshot,
                                        const DespeckleVisualization& visualization,
                                        DebugImages* debugImages) {
  m_snapshot = snapshot;
  dropImageViews();
  auto* view = new BasicImageView(visualization.image, visualization.downscaledImage,
                                  Margins(10, 10, 10, 10));
  if (!debugImages || debugImages->isEmpty()) {
    setCurrentIndex(addWidget(view));
    emit imageViewCreated(view);
    return;
  }
  auto* tabs = new TabbedDebugImages;
  tabs->addTab(view, tr("Main"));
  QString label;
  DebugImages::ViewFactory factory;
  // takeNext() fills label and factory for the file it returns; an empty path ends the list.
  for (OwnedTempFile file = debugImages->takeNext(&label, &factory); !file.path().isEmpty();
       file = debugImages->takeNext(&label, &factory)) {
    tabs->addTab(new DebugImageView(std::move(file), factory), label);
  }
  setCurrentIndex(addWidget(tabs));
  // The page now in front is the tab widget, so listeners get null instead of an image view.
  emit imageViewCreated(nullptr);
}

}  // namespace output
