#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTableView>
#include <QVector>

class QToolButton;

// The list of stages: a launch button for batch processing on the selected stage, and while a
// batch runs a turning marker on the stage being processed.
class StageListView : public QTableView {
  Q_OBJECT

 public:
  explicit StageListView(const QStringList& stageNames, QWidget* parent = nullptr);
  ~StageListView() override;

 signals:
  void launchBatchProcessing();

 public slots:
  void setBatchProcessingPossible(bool possible);
  void setBatchProcessingInProgress(bool inProgress);
  void ensureSelectedRowVisible();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  class Model;
  class StateForcingDelegate;

  void updateRowSpans();
  void animationStep();
  void placeLaunchButton(int row);
  int selectedRow() const;

  Model* m_model;
  StateForcingDelegate* m_delegates[2];
  QToolButton* m_launchButton;
  QVector<QPixmap> m_animationFrames;
  int m_animationFrame = 0;
  int m_timerId = 0;
  bool m_batchProcessingPossible = false;
  bool m_batchProcessingInProgress = false;
};
