/*
 * Shows one cache entry as a thumbnail with an index, a check box and a bar of edit buttons, and
 * reports user actions as signals that carry the widget itself. setItem stores the image,
 * rebuildPixmap derives a pixmap for the current size and pixel ratio, and paintEvent draws that
 * pixmap, or else a file icon, an error or a placeholder, in the area of imageLabel_. The label
 * itself only reserves the space. Selection switches the style sheet and the button bar, while
 * loading registers the widget with the shared ScanSweepClock.
 */
#include "views/shared/CacheItemWidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "viewmodels/shared/CacheListViewModel.h"
#include "views/ThemeManager.h"
#include "views/shared/FileTypeIcon.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ScanSweepBand.h"
#include "views/shared/ScanSweepClock.h"

namespace {

constexpr int kRadius = 4;
constexpr int kTinyLabel = 10;
constexpr int kFallbackTarget = 80;
constexpr int kSweepMinHalfHeight = 6;

const QString kButtonStyle = QStringLiteral(
    "QPushButton { width: %1px; min-width: %1px; max-width: %1px; height: %1px; min-height: "
    "%1px; max-height: %1px; padding: 0px; margin: 0px; background: transparent; border: none; "
    "}QPushButton:hover { background: rgba(255,255,255,0.25); border-radius: %2px; "
    "}QPushButton:pressed { background: rgba(255,255,255,0.4); border-radius: %2px; }");

QString hex(const QColor& colour) { return colour.name(QColor::HexRgb); }

// Wraps the path in a temporary CacheItem so that reading goes through the view model's own
// loader.
QImage loadCacheFile(const QString& path) {
  CacheListViewModel::CacheItem item;
  item.filePath = path;
  return CacheListViewModel::loadItemImage(item);
}

}  // namespace

CacheItemWidget::CacheItemWidget(QWidget* parent) : QWidget(parent) {
  qRegisterMetaType<CacheItemWidget*>("CacheItemWidget*");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Has the widget repainted when the mouse enters or leaves, which the :hover rule in applyStyle
  // needs.
  setAttribute(Qt::WA_Hover);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 2, 0, 0);
  indexLabel_ = new QLabel(QStringLiteral("1"), this);
  indexLabel_->setObjectName(QStringLiteral("cacheIndexLabel"));
  indexLabel_->setFixedWidth(20);
  indexLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  left->addWidget(indexLabel_, 0, Qt::AlignHCenter | Qt::AlignTop);
  left->addStretch();
  layout->addLayout(left);

  imageLabel_ = new QLabel(this);
  imageLabel_->setObjectName(QStringLiteral("cacheImageLabel"));
  imageLabel_->setAlignment(Qt::AlignCenter);
  imageLabel_->setMinimumSize(60, 60);
  imageLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The label is a child and so is painted over this widget's own drawing; an opaque background
  // would hide the thumbnail.
  imageLabel_->setAutoFillBackground(false);
  imageLabel_->setAttribute(Qt::WA_TranslucentBackground);
  layout->addWidget(imageLabel_, 1);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 2, 0, 0);
  checkBox_ = new QCheckBox(this);
  checkBox_->setObjectName(QStringLiteral("cacheCheckBox"));
  checkBox_->setFixedWidth(20);
  // Entries start checked. This precedes the connection below, so construction emits no
  // checkedChanged.
  checkBox_->setChecked(true);
  right->addWidget(checkBox_);
  right->addStretch();
  layout->addLayout(right);
  // toggled fires for setChecked as well, so a change made by code also emits checkedChanged.
  connect(checkBox_, &QCheckBox::toggled, this, [this] { emit checkedChanged(this); });

  // Kept out of the layout: placeButtonBar sets its geometry by hand so that it can lie over the
  // thumbnail.
  buttonBar_ = new QWidget(this);
  buttonBar_->setObjectName(QStringLiteral("cacheButtonBar"));
  buttonBar_->setAttribute(Qt::WA_StyledBackground);
  buttonBar_->hide();
  rotateLeft_ =
      addButton(QStringLiteral(":/icons/cache-rotate-left.svg"), &CacheItemWidget::rotateLeft);
  rotateRight_ =
      addButton(QStringLiteral(":/icons/cache-rotate-right.svg"), &CacheItemWidget::rotateRight);
  moveUp_ = addButton(QStringLiteral(":/icons/cache-move-up.svg"), &CacheItemWidget::moveUp);
  moveDown_ = addButton(QStringLiteral(":/icons/cache-move-down.svg"), &CacheItemWidget::moveDown);
  remove_ =
      addButton(QStringLiteral(":/icons/cache-delete.svg"), &CacheItemWidget::removeRequested);
  retranslate();
  applyStyle();
  updateMoveButtons();
}

CacheItemWidget::~CacheItemWidget() {
  // Takes the widget off the shared clock when it is destroyed while still loading.
  if (loading_) ScanSweepClock::instance()->unregisterWidget(this);
}

// The button signals share one signature, so a single lambda can emit whichever member pointer was
// passed.
QPushButton* CacheItemWidget::addButton(const QString& icon,
                                        void (CacheItemWidget::*signal)(CacheItemWidget*)) {
  auto* button = new QPushButton(buttonBar_);
  button->setFlat(true);
  button->setFixedSize(kButtonSide, kButtonSide);
  button->setIcon(
      ThemeManager::themedIcon(icon, Qt::white, QSize(kButtonSide, kButtonSide), QColor()));
  button->setIconSize(QSize(kButtonSide, kButtonSide));
  button->setStyleSheet(kButtonStyle.arg(kButtonSide).arg(3));
  connect(button, &QPushButton::clicked, this, [this, signal] { emit(this->*signal)(this); });
  return button;
}

void CacheItemWidget::retranslate() {
  rotateLeft_->setToolTip(tr("左旋"));
  rotateRight_->setToolTip(tr("右旋"));
  moveUp_->setToolTip(tr("上移"));
  moveDown_->setToolTip(tr("下移"));
  remove_->setToolTip(tr("删除"));
}

void CacheItemWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void CacheItemWidget::applyStyle() {
  if (selected_) {
    setStyleSheet(QStringLiteral("CacheItemWidget { background-color: %1; border: 1px solid %1; "
                                 "border-radius: %2px; }#cacheIndexLabel { color: #ffffff; "
                                 "}#cacheButtonBar { background-color: rgba(0,0,0,0.45); "
                                 "border-radius: 2px; }")
                      .arg(hex(ThemeManager::primaryColor()))
                      .arg(kRadius));
  } else {
    // arg fills the lowest marker left, so the calls follow the numbers and not the places in the
    // text, where %4 comes before %3.
    setStyleSheet(QStringLiteral("CacheItemWidget { background-color: transparent; border: 1px "
                                 "solid %1; border-radius: %2px; }CacheItemWidget:hover { "
                                 "background-color: %4; border: 1px solid %4; "
                                 "}#cacheIndexLabel { color: %3; }")
                      .arg(hex(ThemeManager::textSubColor()))
                      .arg(kRadius)
                      .arg(hex(ThemeManager::textDisabledColor()))
                      .arg(hex(ThemeManager::primaryLightColor())));
  }
}

void CacheItemWidget::placeButtonBar() {
  buttonBar_->setGeometry(0, height() - kButtonBarHeight, std::max(width(), 0), kButtonBarHeight);
  // Five buttons leave six gaps, counting both ends. Were the side 24, a width of 180 would give
  // (180 - 120) / 6 = 10 and buttons at x 10, 44, 78, 112 and 146. A width too small for the
  // buttons gives 0, not a negative gap.
  const int gap = std::max((width() - 5 * kButtonSide) / 6, 0);
  const QList<QPushButton*> buttons{rotateLeft_, rotateRight_, moveUp_, moveDown_, remove_};
  for (int i = 0; i < buttons.size(); ++i) buttons[i]->move((i + 1) * gap + i * kButtonSide, 4);
  buttonBar_->raise();
}

// Depends on the position and on the image, so setIndex, setItem and clear each call it after
// changing either.
void CacheItemWidget::updateMoveButtons() {
  moveUp_->setEnabled(!isFirst_ && !image_.isNull());
  moveDown_->setEnabled(!isLast_ && !image_.isNull());
}

// A given image wins over the file, which is read only when the image is null. With neither, the
// earlier image stays; clear drops it.
void CacheItemWidget::setItem(const QString& id, const QImage& image, const QString& filePath) {
  id_ = id;
  filePath_ = filePath;
  if (!image.isNull()) {
    image_ = image;
  } else if (!filePath.isEmpty()) {
    image_ = loadCacheFile(filePath);
  }
  updateMoveButtons();
  rebuildPixmap();
  // Ends the loading state whether or not an image came out.
  if (loading_) stopLoading();
}

void CacheItemWidget::setIndex(int index, bool isFirst, bool isLast) {
  index_ = index;
  isFirst_ = isFirst;
  isLast_ = isLast;
  indexLabel_->setText(QString::number(index + 1));
  updateMoveButtons();
}

void CacheItemWidget::setPlaceholderText(const QString& text) {
  placeholderText_ = text;
  update();
}

// The check box is disabled but keeps its tick, so isChecked still reports the last choice.
void CacheItemWidget::setUnreadable(bool on) {
  unreadable_ = on;
  checkBox_->setEnabled(!on);
  setToolTip(on ? tr("此缓存书页已损坏，无法读取，不会导出。") : QString());
  update();
}

void CacheItemWidget::setLoading(bool on) {
  // Only a real switch reaches the clock, and the destructor relies on loading_ matching the
  // registration.
  if (on == loading_) return;
  loading_ = on;
  ScanSweepClock::instance()->setWidgetActive(this, on);
  update();
}

void CacheItemWidget::stopLoading() { setLoading(false); }

void CacheItemWidget::setSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  applyStyle();
  if (on) {
    // Placed before it is shown, because resizeEvent skips the bar while the entry is not
    // selected.
    placeButtonBar();
    buttonBar_->show();
  } else {
    buttonBar_->hide();
  }
}

void CacheItemWidget::setShowIndexAndCheck(bool on) {
  showIndexAndCheck_ = on;
  indexLabel_->setVisible(on);
  checkBox_->setVisible(on);
}

void CacheItemWidget::setChecked(bool on) { checkBox_->setChecked(on); }

bool CacheItemWidget::isChecked() const { return checkBox_->isChecked(); }

// Drops the data and the error and loading states; the index, tick, selection and placeholder text
// stay.
void CacheItemWidget::clear() {
  id_.clear();
  image_ = QImage();
  pixmap_ = QPixmap();
  filePath_.clear();
  imageLabel_->clear();
  setUnreadable(false);
  updateMoveButtons();
  if (loading_) stopLoading();
  update();
}

// A label under 10 pixels either way gives an 80 x 80 target instead, so the scaling does not work
// towards an empty size.
QSize CacheItemWidget::pixmapTarget() const {
  const QSize label = imageLabel_->size();
  if (label.width() < kTinyLabel || label.height() < kTinyLabel)
    return QSize(kFallbackTarget, kFallbackTarget);
  return label;
}

void CacheItemWidget::rebuildPixmap() {
  // A file that is not an image needs no pixmap, as paintEvent draws a type icon for it.
  if (!filePath_.isEmpty() && !isImageFile(filePath_)) {
    pixmap_ = QPixmap();
    update();
    return;
  }
  QImage source = image_;
  if (source.isNull() && !filePath_.isEmpty()) source = loadCacheFile(filePath_);
  if (source.isNull()) {
    pixmap_ = QPixmap();
    imageLabel_->clear();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize target = pixmapTarget();
  // Scales to device pixels to stay sharp: a target of 100 x 80 at ratio 1.5 becomes 150 x 120.
  // Setting the ratio on the pixmap afterwards makes it count as 100 x 80 again.
  const QSize device(qRound(target.width() * ratio), qRound(target.height() * ratio));
  const QImage reduced =
      CacheListViewModel::makeThumbnail(source).convertToFormat(QImage::Format_RGB32);
  pixmap_ =
      QPixmap::fromImage(reduced.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  pixmap_.setDevicePixelRatio(ratio);
  imageLabel_->clear();
  update();
}

void CacheItemWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (selected_) placeButtonBar();
  // Starts again from the source and not from the old pixmap, so repeated resizing loses no
  // detail.
  rebuildPixmap();
}

void CacheItemWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuildPixmap();
}

void CacheItemWidget::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  if (selected_) {
    placeButtonBar();
    buttonBar_->show();
  }
}

void CacheItemWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (!selected_) buttonBar_->hide();
}

void CacheItemWidget::mousePressEvent(QMouseEvent* event) {
  // Emitted on the press, so a double click sends clicked first and then doubleClicked.
  if (event->button() == Qt::LeftButton) emit clicked(this);
  QWidget::mousePressEvent(event);
}

void CacheItemWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // isVisibleTo leaves the state of the parents aside: the label counts as hidden only when it was
  // itself switched off.
  if (indexLabel_->isVisibleTo(this) && indexLabel_->geometry().contains(event->pos())) {
    emit editTextRequested(this);
  } else {
    emit doubleClicked(this);
  }
}

void CacheItemWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A QWidget subclass with its own paintEvent gets the style sheet's background and border only
  // by drawing PE_Widget.
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

  // A move to a screen with another pixel ratio outdates the pixmap without a resize. The rebuild
  // calls update, but the new pixmap has the right ratio, so the next paint skips this.
  if (!pixmap_.isNull() && pixmap_.devicePixelRatio() != devicePixelRatioF()) rebuildPixmap();

  const QRect area = imageLabel_->geometry();
  const QRect inner = area.adjusted(1, 1, -1, -1);
  painter.fillRect(area, ThemeManager::bgCardColor());
  painter.setPen(
      QPen(ThemeManager::borderInputColor(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  // A one-pixel pen reaches one pixel past the given width and height, hence the -1.
  painter.drawRect(area.adjusted(0, 0, -1, -1));

  if (!filePath_.isEmpty() && !isImageFile(filePath_)) {
    // 55 percent of the shorter side, held to 24 to 48: a side of 60 gives 33, 40 gives 24 and 100
    // gives 48.
    const int side = std::clamp(std::min(inner.width(), inner.height()) * 55 / 100, 24, 48);
    const QPointF centre = QRectF(inner).center();
    paintFileTypeIcon(painter, filePath_,
                      QRectF(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side));
  } else if (!pixmap_.isNull()) {
    painter.save();
    painter.setClipRect(inner);
    const qreal ratio = pixmap_.devicePixelRatio();
    // Back to logical pixels for centring: 150 device pixels at ratio 1.5 count as 100.
    const int w = qRound(pixmap_.width() / ratio);
    const int h = qRound(pixmap_.height() / ratio);
    painter.drawPixmap(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2,
                       pixmap_);
    painter.restore();
  } else if (unreadable_) {
    QFont font = painter.font();
    // A width of 72 gives 12 pixels; 120 would give 20 and is held at 16.
    font.setPixelSize(std::clamp(inner.width() / 6, 10, 16));
    painter.setFont(font);
    painter.setPen(ThemeManager::dangerColor());
    painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, tr("无法读取"));
  } else if (!placeholderText_.isEmpty()) {
    QFont font = painter.font();
    font.setWeight(75);
    // Two thirds of the shorter side but at least 14, so a side of 60 gives 40.
    font.setPixelSize(std::max(std::min(inner.width(), inner.height()) * 2 / 3, 14));
    painter.setFont(font);
    painter.setPen(ThemeManager::textDisabledColor());
    painter.drawText(inner, Qt::AlignCenter, placeholderText_);
  }
  // Comes last so that the band lies over whichever content was drawn.
  if (loading_) ScanSweepBand::paintOver(painter, area, kSweepMinHalfHeight);
}
