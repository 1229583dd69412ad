#pragma once

#include <QTabWidget>

class DebugImageView;

// A stage's page view and its debug images as tabs. Of the debug images only the three shown
// last stay loaded, so a long run of them does not hold every image in memory.
class TabbedDebugImages : public QTabWidget {
  Q_OBJECT

 public:
  explicit TabbedDebugImages(QWidget* parent = nullptr);
  ~TabbedDebugImages() override;

 private slots:
  void currentTabChanged(int index);

 private:
  friend class DebugImageView;

  static constexpr int kMaxLiveViews = 3;

  void linkAsMostRecent(DebugImageView* view);
  void unlink(DebugImageView* view);

  DebugImageView* m_leastRecent = nullptr;
  DebugImageView* m_mostRecent = nullptr;
  int m_liveCount = 0;
};
