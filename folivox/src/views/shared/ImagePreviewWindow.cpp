/*
 * Draws a single picture from three things: the display pixmap, zoom_ and panOffset_. A pixmap
 * point p lands in the window at panOffset_ + p * zoom_, and painting, the minimap and the zoom
 * arithmetic all rest on that mapping. showImage fills the pixmaps and sets the first zoom and
 * offset; after that the wheel and drag handlers change those two values and ask for a repaint.
 * paintEvent then draws the picture first and the title bar and minimap over it, in window
 * coordinates.
 */
#include "views/shared/ImagePreviewWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

#include "viewmodels/shared/CacheListViewModel.h"
#include "views/ThemeManager.h"

namespace {

constexpr int kCloseButtonWidth = 44;
constexpr int kCloseButtonHeight = 28;
constexpr int kTitleFontPixels = 14;

}  // namespace

ImagePreviewWindow::ImagePreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Closing frees the window, so whoever opens it with new need not keep or delete the pointer,
  // and must not use it after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setAttribute(Qt::WA_MouseTracking);
  // Together with setFocus in showImage this lets the window receive the Escape key.
  setFocusPolicy(Qt::StrongFocus);
  closeButton_ = new QPushButton(this);
  closeButton_->setObjectName(QStringLiteral("titleCloseBtn"));
  closeButton_->setFixedSize(kCloseButtonWidth, kCloseButtonHeight);
  closeButton_->setFlat(true);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          &ImagePreviewWindow::updateCloseIcon);
  updateCloseIcon();
}

// Runs once from the constructor and again on each theme change, because the icon is rendered in a
// colour taken from the theme.
void ImagePreviewWindow::updateCloseIcon() {
  const QSize size(kCloseButtonWidth, kCloseButtonHeight);
  closeButton_->setIcon(
      ThemeManager::themedIcon(QStringLiteral(":/icons/win-close.svg"),
                               ThemeManager::instance()->color(QStringLiteral("icon")), size));
  closeButton_->setIconSize(size);
}

QString ImagePreviewWindow::titleFor(int index, const QString& fileName) {
  if (index < 0) return fileName;
  if (!fileName.isEmpty()) return QStringLiteral("%1 - %2").arg(index + 1).arg(fileName);
  return QString::number(index + 1);
}

// The smaller of the two ratios wins, so the whole picture is visible. A 3000x2000 pixmap in a
// 1920x1040 window gives 0.64 and 0.52, hence 0.52; an 800x600 one gives two ratios above 1 and
// stays at 1. An empty pixmap returns early, which avoids a division by zero.
double ImagePreviewWindow::fitZoom(const QSize& window, const QSize& pixmap) {
  if (pixmap.isEmpty()) return 1.0;
  const double sx = double(window.width()) / pixmap.width();
  const double sy = double(window.height()) / pixmap.height();
  return sx >= 1.0 && sy >= 1.0 ? 1.0 : std::min(sx, sy);
}

// Tries the parent's screen, then the one under the cursor, then the primary one. The result can
// still be null, which showImage checks.
QScreen* ImagePreviewWindow::targetScreen() const {
  if (parentWidget() != nullptr && parentWidget()->screen() != nullptr)
    return parentWidget()->screen();
  if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
  return QGuiApplication::primaryScreen();
}

void ImagePreviewWindow::showImage(const QImage& image, int index, const QString& fileName) {
  if (image.isNull()) return;
  title_ = titleFor(index, fileName);
  const QImage display = CacheListViewModel::makeThumbnail(image);
  const int k = PreviewDetailTile::kReduction;
  // The full image is kept only if both its sides are exactly k times those of the display image.
  // With k = 8, 2480x3504 against 310x438 passes. If a side does not match, fullImage_ stays null
  // and high zooms enlarge the display pixmap instead.
  const bool reduced = image.size() == QSize(qRound(k * double(display.width())),
                                             qRound(k * double(display.height()))) &&
                       image.size() != display.size();
  fullImage_ = reduced ? image : QImage();
  // The tile reuses what it scaled before, so a previous picture's content has to go.
  detailTile_.clear();
  displayPixmap_ = QPixmap::fromImage(display);
  minimapPixmap_ = displayPixmap_.scaled(kMinimapSide, kMinimapSide, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
  // The geometry must be set before the zoom and offset are computed, since both read the window's
  // size.
  if (QScreen* screen = targetScreen()) setGeometry(screen->availableGeometry());
  zoom_ = fitZoom(size(), displayPixmap_.size());
  // Half the free space goes on each side: 3000x2000 at 0.52 covers 1560x1040, so in a 1920x1040
  // window the offset is (180, 0).
  panOffset_ = QPointF((width() - displayPixmap_.width() * zoom_) * 0.5,
                       (height() - displayPixmap_.height() * zoom_) * 0.5);
  show();
  raise();
  activateWindow();
  setFocus();
}

// Inverts the paint mapping. An offset of (-200, -100) at zoom 2 in a 1000x800 window gives a
// 500x400 area from (100, 50). The result may reach past the pixmap's edges; minimapFrame does the
// clipping.
QRectF ImagePreviewWindow::visibleRect() const {
  return QRectF(-panOffset_.x() / zoom_, -panOffset_.y() / zoom_, width() / zoom_,
                height() / zoom_);
}

void ImagePreviewWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ThemeManager::bgColor());
  if (displayPixmap_.isNull()) return;
  if (!fullImage_.isNull() && zoom_ >= kDetailZoom) {
    // Scaled once per zoom and reused while dragging (see PreviewDetailTile).
    detailTile_.paint(painter, fullImage_, zoom_, panOffset_, size(), devicePixelRatioF());
  } else {
    // The restore undoes the translation and scaling, without which the title bar and minimap
    // would move and grow with the picture.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(panOffset_);
    painter.scale(zoom_, zoom_);
    painter.drawPixmap(QPointF(0, 0), displayPixmap_);
    painter.restore();
  }
  paintTitleBar(painter);
  paintMinimap(painter);
}

void ImagePreviewWindow::paintTitleBar(QPainter& painter) {
  if (title_.isEmpty()) return;
  const QRect bar(0, 0, width(), kTitleBarHeight);
  painter.fillRect(bar, ThemeManager::overlayColor());
  painter.setPen(ThemeManager::textColor());
  QFont font = this->font();
  font.setPixelSize(kTitleFontPixels);
  painter.setFont(font);
  // Keeps the text clear of the close button: 44 + 16 = 60 pixels on the right.
  const int reserved = closeButton_ != nullptr ? closeButton_->width() + 16 : 56;
  const QRect text = bar.adjusted(12, 0, -reserved, 0);
  const QFontMetrics metrics(font);
  // A very narrow window can leave no room for text, so eliding is given at least one pixel.
  const QString shown = metrics.elidedText(title_, Qt::ElideMiddle, std::max(text.width(), 1));
  painter.drawText(QRect(text.left(), bar.top() + (kTitleBarHeight - metrics.height()) / 2,
                         text.width(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter.setPen(QPen(ThemeManager::borderColor(), 1));
  painter.drawLine(QPoint(0, kTitleBarHeight), QPoint(width(), kTitleBarHeight));
}

QRect ImagePreviewWindow::minimapRect() const {
  // Pixmap sizes count device pixels; dividing by the ratio gives the window's logical units.
  const QSize m = minimapPixmap_.size() / minimapPixmap_.devicePixelRatio();
  return QRect(width() - m.width() - kMinimapMargin, height() - m.height() - kMinimapMargin,
               m.width(), m.height());
}

QRectF ImagePreviewWindow::minimapFrame() const {
  const QRect map = minimapRect();
  const QRectF view = visibleRect();
  const double sx = double(map.width()) / displayPixmap_.width();
  const double sy = double(map.height()) / displayPixmap_.height();
  return QRectF(map.left() + view.x() * sx, map.top() + view.y() * sy, view.width() * sx,
                view.height() * sy) &
         QRectF(map);
}

void ImagePreviewWindow::paintMinimap(QPainter& painter) {
  if (displayPixmap_.isNull() || minimapPixmap_.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect map = minimapRect();
  painter.fillRect(map, ThemeManager::bgCardColor());
  painter.drawPixmap(map.topLeft(), minimapPixmap_);
  painter.setPen(QPen(ThemeManager::borderColor(), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(map);
  const QRectF frame = minimapFrame();
  // With the picture dragged wholly out of view the clipped frame is empty, and nothing is marked
  // on the map.
  if (frame.isValid()) {
    QColor fill = ThemeManager::primaryColor();
    fill.setAlpha(40);
    painter.fillRect(frame, fill);
    painter.setPen(QPen(ThemeManager::primaryColor(), 1.5));
    painter.drawRect(frame);
  }
  painter.restore();
}

void ImagePreviewWindow::wheelEvent(QWheelEvent* event) {
  if (displayPixmap_.isNull()) return;
  const double factor = event->angleDelta().y() > 0 ? kZoomStep : 1.0 / kZoomStep;
  const double old = zoom_;
  zoom_ = std::max(std::min(zoom_ * factor, kMaxZoom), kMinZoom);
  const QPointF c = event->position();
  // Keeps the picture point under the cursor in place. With the cursor at 500, an offset of 100
  // and zoom going from 1 to 1.15, the new offset is 500 - 400 * 1.15 = 40. The clamped zoom is
  // used, so at a limit where the zoom no longer changes the picture does not drift.
  panOffset_ = c - (c - panOffset_) / old * zoom_;
  update();
}

void ImagePreviewWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  pressPosition_ = event->localPos();
  offsetAtPress_ = panOffset_;
  setCursor(Qt::ClosedHandCursor);
}

void ImagePreviewWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // Measured from the press position rather than the last move, so rounding errors do not add up
  // during a long drag.
  panOffset_ = event->localPos() - pressPosition_ + offsetAtPress_;
  update();
}

void ImagePreviewWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  setCursor(Qt::ArrowCursor);
}

void ImagePreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ImagePreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the button, so each resize puts it back at the right edge, centred in the
  // title bar: (36 - 28) / 2 = 4 pixels from the top.
  closeButton_->move(width() - closeButton_->width() - 2,
                     (kTitleBarHeight - closeButton_->height()) / 2);
}
