/*
 * Computes the sketch afresh on each paint from the two images and the layout mode. contentSize
 * gives the merged page's proportions, pageRect fits them into the pane, slotRects divides that
 * outline, and paintSlot fills each part with an image or a letter. All three geometry steps
 * depend on the same mode and images, so slotRects expects a page that pageRect returned for the
 * current state.
 */
#include "views/shared/MergePreviewPane.h"

#include <QPainter>
#include <algorithm>

#include "views/ThemeManager.h"

namespace {

constexpr int kPaneMargin = 12;
// For the sketch only the proportions of these sizes count, because both are scaled to the space
// at hand.
const QSize kA4Page(2480, 3508);
const QSize kIdCard(1011, 638);

// The largest card that fits, centred in the half: in 200x100 it measures 158x100 and starts 21
// pixels from the left.
QRect centredCard(const QRect& half) {
  const QSize card = kIdCard.scaled(half.size(), Qt::KeepAspectRatio);
  return QRect(half.left() + (half.width() - card.width()) / 2,
               half.top() + (half.height() - card.height()) / 2, card.width(), card.height());
}

}  // namespace

MergePreviewPane::MergePreviewPane(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MergePreviewPane::setImages(const QImage& a, const QImage& b) {
  imageA_ = a;
  imageB_ = b;
  update();
}

// A missing image is assumed to be as large as the present one, so a lone 1000x800 image when
// stacked gives 1000x1600. With neither, small numbers supply just a shape. The result is never
// empty, which pageRect needs for its divisions.
QSize MergePreviewPane::contentSize() const {
  const bool hasA = !imageA_.isNull();
  const bool hasB = !imageB_.isNull();
  const QSize a = imageA_.size();
  const QSize b = imageB_.size();
  const QSize one = hasA ? a : b;
  if (layoutMode_ == 2) return kA4Page;
  if (layoutMode_ == 1) {
    if (hasA && hasB) return QSize(a.width() + b.width(), std::max(a.height(), b.height()));
    if (hasA || hasB) return QSize(2 * one.width(), one.height());
    return QSize(4, 3);
  }
  if (hasA && hasB) return QSize(std::max(a.width(), b.width()), a.height() + b.height());
  if (hasA || hasB) return QSize(one.width(), 2 * one.height());
  return QSize(3, 4);
}

QRect MergePreviewPane::pageRect() const {
  const QRect area(kPaneMargin, kPaneMargin, width() - 2 * kPaneMargin, height() - 2 * kPaneMargin);
  if (area.width() <= 0 || area.height() <= 0) return {};
  const QSize s = contentSize();
  // The smaller ratio keeps the whole page visible. A 224x224 pane leaves 200x200; content of
  // 400x800 gives 0.25, so a page of 100x200 at (62, 12).
  const double k = std::min(double(area.width()) / s.width(), double(area.height()) / s.height());
  // Truncation could turn a very thin page into zero pixels, hence the minimum of 1.
  const int w = std::max(int(s.width() * k), 1);
  const int h = std::max(int(s.height() * k), 1);
  return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

QPair<QRect, QRect> MergePreviewPane::slotRects(const QRect& p) const {
  const QSize s = contentSize();
  const bool both = !imageA_.isNull() && !imageB_.isNull();
  if (layoutMode_ == 2) {
    const QRect top(p.left(), p.top(), p.width(), p.height() / 2);
    const QRect bottom(p.left(), p.top() + p.height() / 2, p.width(), p.height() - p.height() / 2);
    return {centredCard(top), centredCard(bottom)};
  }
  if (layoutMode_ == 1) {
    // Each image keeps its own scaled size and is centred vertically. B takes the width that A
    // leaves, so rounding opens no gap between them.
    if (both) {
      const int wA = std::max(int(imageA_.width() * double(p.width()) / s.width()), 1);
      const int hA = std::max(int(imageA_.height() * double(p.height()) / s.height()), 1);
      const int hB = std::max(int(imageB_.height() * double(p.height()) / s.height()), 1);
      return {QRect(p.left(), p.top() + (p.height() - hA) / 2, wA, hA),
              QRect(p.left() + wA, p.top() + (p.height() - hB) / 2, p.width() - wA, hB)};
    }
    return {QRect(p.left(), p.top(), p.width() / 2, p.height()),
            QRect(p.left() + p.width() / 2, p.top(), p.width() - p.width() / 2, p.height())};
  }
  if (both) {
    // For 1000x800 over 1200x600 on a 120x140 page, A gets 100x80 and B gets 120x60, both starting
    // at the left edge.
    const int hA = std::max(int(imageA_.height() * double(p.height()) / s.height()), 1);
    const int wA = std::max(int(imageA_.width() * double(p.width()) / s.width()), 1);
    const int wB = std::max(int(imageB_.width() * double(p.width()) / s.width()), 1);
    return {QRect(p.left(), p.top(), wA, hA), QRect(p.left(), p.top() + hA, wB, p.height() - hA)};
  }
  // Subtracting the first half gives an odd pixel to the second: 101 splits into 50 and 51.
  return {QRect(p.left(), p.top(), p.width(), p.height() / 2),
          QRect(p.left(), p.top() + p.height() / 2, p.width(), p.height() - p.height() / 2)};
}

void MergePreviewPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), ThemeManager::bgColor());
  const QRect page = pageRect();
  // Happens when the pane is no larger than its margins.
  if (page.isEmpty()) return;
  painter.fillRect(page, ThemeManager::bgCardColor());
  painter.setPen(QPen(ThemeManager::borderColor(), 1));
  painter.drawRect(page);
  const auto [a, b] = slotRects(page);
  paintSlot(painter, a, imageA_, QStringLiteral("A"));
  paintSlot(painter, b, imageB_, QStringLiteral("B"));
}

void MergePreviewPane::paintSlot(QPainter& painter, const QRect& area, const QImage& image,
                                 const QString& letter) const {
  if (area.width() <= 0 || area.height() <= 0) return;
  if (image.isNull()) {
    QFont font;
    font.setWeight(75);
    // Two thirds of the shorter side, but at least 14: a 120x90 area gives 60.
    font.setPixelSize(std::max(2 * std::min(area.width(), area.height()) / 3, 14));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 60));
    // Moves the rectangle by 2 pixels both ways for a faint shadow, drawn first so that the letter
    // lies on top.
    painter.drawText(area.adjusted(2, 2, 2, 2), Qt::AlignCenter, letter);
    painter.setPen(ThemeManager::textSubColor());
    painter.drawText(area, Qt::AlignCenter, letter);
    return;
  }
  // Slot and image may differ in shape, as with the card slots, so the image is fitted inside and
  // centred.
  const QImage scaled = image.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  painter.drawImage(QPoint(area.left() + (area.width() - scaled.width()) / 2,
                           area.top() + (area.height() - scaled.height()) / 2),
                    scaled);
}
