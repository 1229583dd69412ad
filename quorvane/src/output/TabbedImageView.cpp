/*
 * Shows a page's views as tabs and keeps the same spot of the page in sight when the user
 * switches. A tab change is reported first, then the position is carried over from the last tab
 * that had an image view, and only then does the new tab become that source. The carrying works
 * through each tab's page rectangle, so it does nothing until the rectangles are set.
 */
#include "output/TabbedImageView.h"

#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "interaction/ImageViewBase.h"
#include "output/DespeckleView.h"

namespace output {

namespace {

// Where the middle of the visible part lies along the bar, from 0 to 1.
double relativeCentre(const QScrollBar* bar) {
  // With a range of 0 to 800, a page step of 200 and a value of 100, this is (100 + 100) / 1000 =
  // 0.2.
  return (bar->value() + 0.5 * bar->pageStep()) /
         (bar->maximum() - bar->minimum() + bar->pageStep());
}

// The inverse of relativeCentre(): 0.2 on that bar gives 0.2 * 1000 - 100 = 100. Spots too near an
// edge to be centred are clamped to the bar's range.
void centreOn(QScrollBar* bar, double relative) {
  const double value =
      relative * (bar->maximum() - bar->minimum() + bar->pageStep()) - 0.5 * bar->pageStep();
  bar->setValue(std::clamp(int(std::lround(value)), bar->minimum(), bar->maximum()));
}

}  // namespace

ImageViewBase* findImageView(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* view = qobject_cast<ImageViewBase*>(widget)) return view;
  return widget->findChild<ImageViewBase*>();
}

TabbedImageView::TabbedImageView(QWidget* parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, &TabbedImageView::tabChangedSlot);
  setStatusTip(tr("Use Ctrl+1..5 to switch the tabs."));
  for (int i = 0; i < 5; ++i) {
    // Relies on the digit keys having consecutive codes: i = 4 gives Ctrl+5 and selects the fifth
    // tab.
    auto* shortcut = new QShortcut(QKeySequence(int(Qt::CTRL) + int(Qt::Key_1) + i), this);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [this, i] { setCurrentIndex(i); });
  }
}

void TabbedImageView::addTab(QWidget* widget, const QString& label, ImageViewTab tab) {
  QTabWidget::addTab(widget, label);
  m_registry[widget] = tab;
  // The preview is made in the background, usually while its tab is already shown.
  if (auto* despeckle = qobject_cast<DespeckleView*>(widget)) {
    // If the tab was opened before its view existed, tabChangedSlot() found nothing to move and
    // kept the earlier source index, so the position can still be carried over now.
    connect(despeckle, &DespeckleView::imageViewCreated, this,
            [this] { syncViewPosition(m_prevImageViewTabIndex, currentIndex()); });
  }
}

void TabbedImageView::setImageRectMap(std::unique_ptr<QHash<ImageViewTab, QRectF>> map) {
  m_imageRectMap = std::move(map);
}

void TabbedImageView::setCurrentTab(ImageViewTab tab) {
  for (int i = 0; i < count(); ++i) {
    const auto it = m_registry.constFind(widget(i));
    if (it != m_registry.constEnd() && *it == tab) {
      setCurrentIndex(i);
      return;
    }
  }
}

void TabbedImageView::tabChangedSlot(int index) {
  QWidget* page = widget(index);
  const auto it = m_registry.constFind(page);
  if (it != m_registry.constEnd()) emit tabChanged(*it);
  syncViewPosition(m_prevImageViewTabIndex, index);
  // A tab showing only a message is passed over, so the spot survives a detour through it.
  if (findImageView(page)) m_prevImageViewTabIndex = index;
}

void TabbedImageView::syncViewPosition(int fromIndex, int toIndex) {
  if (!m_imageRectMap) return;
  QWidget* from = widget(fromIndex);
  QWidget* to = widget(toIndex);
  const auto fromTab = m_registry.constFind(from);
  const auto toTab = m_registry.constFind(to);
  if (fromTab == m_registry.constEnd() || toTab == m_registry.constEnd()) return;
  const auto fromRect = m_imageRectMap->constFind(*fromTab);
  const auto toRect = m_imageRectMap->constFind(*toTab);
  if (fromRect == m_imageRectMap->constEnd() || toRect == m_imageRectMap->constEnd()) return;
  ImageViewBase* source = findImageView(from);
  ImageViewBase* destination = findImageView(to);
  if (!source || !destination || source == destination) return;
  // A page shown whole leaves the next view as it is.
  if (source->zoomLevel() == 1.0) return;

  const QRectF& s = *fromRect;
  const QRectF& d = *toRect;
  const double x = s.left() + s.width() * relativeCentre(source->horizontalScrollBar());
  const double y = s.top() + s.height() * relativeCentre(source->verticalScrollBar());
  // Scales by the longer sides to keep the magnification: zoom 2 on a 1000 x 2000 rectangle
  // becomes 2 * 4000 / 2000 = 4 on one of 2000 x 4000.
  const double zoom =
      source->zoomLevel() * std::max(d.width(), d.height()) / std::max(s.width(), s.height());
  // Set before the scroll bars, whose ranges depend on the zoom.
  destination->setZoomLevel(std::max(1.0, zoom));
  centreOn(destination->horizontalScrollBar(), (x - d.left()) / d.width());
  centreOn(destination->verticalScrollBar(), (y - d.top()) / d.height());
}

}  // namespace output
