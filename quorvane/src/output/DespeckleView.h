#pragma once

#include <QStackedWidget>
#include <memory>

#include "core/DebugImages.h"
#include "output/DespeckleSnapshot.h"

class ImageViewBase;
class ProcessingIndicationWidget;

namespace output {

// The despeckling preview of a page. A level changed while it is shown is tried in the
// background from the page's snapshot, behind a busy indicator; a newer level cancels older
// work, and a result reaches the view only while it exists and nothing newer was asked.
class DespeckleView : public QStackedWidget {
  Q_OBJECT

 public:
  // Without a prepared preview the view makes one when it is first shown. In debug mode each
  // new level's despeckling steps come as tabs beside its preview.
  DespeckleView(const DespeckleSnapshot& snapshot, const DespeckleVisualization& visualization,
                bool debug = false);
  ~DespeckleView() override;

 public slots:
  // Sets `handled` when the view shows the level itself: only while visible, and not for the
  // level it was asked for last.
  void despeckleLevelChanged(double level, bool* handled);

 signals:
  void imageViewCreated(ImageViewBase* view);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class TaskCancelHandle;
  class DespeckleTask;
  class DespeckleResult;

  void startDespeckling(bool flash);
  void cancelTask();
  void dropImageViews();
  void showDespeckleResult(const DespeckleSnapshot& snapshot,
                           const DespeckleVisualization& visualization, DebugImages* debugImages);

  DespeckleSnapshot m_snapshot;
  std::shared_ptr<TaskCancelHandle> m_cancelHandle;
  ProcessingIndicationWidget* m_processingIndicator;
  double m_requestedLevel;
  bool m_debug;
};

}  // namespace output
