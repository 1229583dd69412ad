#pragma once

#include <QHash>
#include <QRectF>
#include <QTabWidget>
#include <memory>

#include "output/ImageViewTab.h"

class ImageViewBase;

namespace output {

// The output views of one page as tabs (Ctrl+1..5). It reports the selected view and carries
// the zoom and the visible spot of the page from one view to the next.
class TabbedImageView : public QTabWidget {
  Q_OBJECT

 public:
  explicit TabbedImageView(QWidget* parent = nullptr);

  void addTab(QWidget* widget, const QString& label, ImageViewTab tab);
  // The page's rectangle in each tab's view, all in the output space of the page.
  void setImageRectMap(std::unique_ptr<QHash<ImageViewTab, QRectF>> map);

 public slots:
  // Nothing happens when no tab shows that view.
  void setCurrentTab(ImageViewTab tab);

 signals:
  void tabChanged(ImageViewTab tab);

 private slots:
  void tabChangedSlot(int index);

 private:
  void syncViewPosition(int fromIndex, int toIndex);

  QHash<QWidget*, ImageViewTab> m_registry;
  std::unique_ptr<QHash<ImageViewTab, QRectF>> m_imageRectMap;
  // The last tab selected that showed an image view, where the next view takes its spot from.
  int m_prevImageViewTabIndex = 0;
};

// The widget itself when it is an image view, else the first one among its children.
ImageViewBase* findImageView(QWidget* widget);

}  // namespace output
