/*
 * Draws list rows from the data roles stored on each model item and carries a rename from click to
 * commit. Painting, hit testing and the editor share the static geometry of the header, so the
 * editor opens where the name is drawn. A rename depends on editing_: editorEvent or the owner
 * sets it, createEditor returns nothing without it, and setModelData clears it. An accepted name
 * goes into the model first and then out through the owner's itemRenamed signal. Row numbers are
 * mirrored into view-model indices before they leave.
 */
#include "views/shared/ImageListItemDelegate.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "views/ThemeManager.h"
#include "views/shared/FileTypeIcon.h"
#include "views/shared/ImageListRename.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ImageListWidget.h"
#include "views/shared/ScanSweepBand.h"
#include "views/shared/ToastWidget.h"

namespace {

constexpr int kRefusedNameToastMs = 3500;
constexpr int kSweepMinHalfHeight = 10;

// A role that holds no image gives a null one, which paint turns into the "No Image" text.
QImage thumbnailOf(const QModelIndex& index) {
  const QVariant value = index.data(ImageListWidget::ThumbnailRole);
  if (value.canConvert<QImage>()) return value.value<QImage>();
  return {};
}

}  // namespace

// Takes 75 % of the shorter side and keeps it within 40 to 80 pixels: an inner box of 150 x 118
// gives 118 * 75 / 100 = 88, so 80, while one of 60 x 60 gives 45.
int ImageListItemDelegate::fileIconSide(const QRect& inner) {
  return std::clamp(std::min(inner.width(), inner.height()) * 75 / 100, 40, 80);
}

// Layers go from back to front: row background, card, frame, picture, sweep, name. Each covers
// what lies below it, so the sweep has to follow the picture. The view passes one painter from row
// to row, hence the save and restore around the pen, brush, font and hint changes.
void ImageListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  painter->save();
  const QImage thumbnail = thumbnailOf(index);
  const QString path = index.data(ImageListWidget::FilePathRole).toString();
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect row = option.rect;
  const QRect card = cardRect(row);
  const QRect inner = innerRect(row);
  const bool selected = option.state.testFlag(QStyle::State_Selected);

  painter->fillRect(row, ThemeManager::bgPlaceholderColor());
  QColor frame;
  if (selected) {
    painter->fillRect(card, ThemeManager::primaryColor());
    frame = ThemeManager::primaryColor();
  } else {
    painter->fillRect(card, option.state.testFlag(QStyle::State_MouseOver)
                                ? ThemeManager::primaryLightColor()
                                : ThemeManager::bgCardColor());
    frame = ThemeManager::instance()->mode() == ThemeManager::Light
                ? QColor(QStringLiteral("#757575"))
                : ThemeManager::borderInputColor();
  }
  painter->setPen(QPen(frame, 1, Qt::SolidLine));
  painter->setBrush(Qt::NoBrush);
  // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk to
  // keep the frame inside the card.
  painter->drawRect(card.adjusted(0, 0, -1, -1));

  if (thumbnail.isNull()) {
    painter->setPen(ThemeManager::textDisabledColor());
    painter->drawText(inner, Qt::AlignCenter, QStringLiteral("No Image"));
  } else if (path.isEmpty() || isImageFile(path)) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits the picture into the inner box and centres it: 320 x 240 in 150 x 118 becomes 150 x
    // 112, placed 3 pixels down.
    const QSize size = thumbnail.size().scaled(inner.size(), Qt::KeepAspectRatio);
    painter->drawImage(QRect(QPoint(inner.left() + (inner.width() - size.width()) / 2,
                                    inner.top() + (inner.height() - size.height()) / 2),
                             size),
                       thumbnail);
  } else {
    // For other file types the stored picture only tells that there is something to show; the icon
    // is drawn again from the path at its final size instead of being scaled.
    const int side = fileIconSide(inner);
    paintFileTypeIcon(*painter, path,
                      QRectF(inner.left() + (inner.width() - side) * 0.5,
                             inner.top() + (inner.height() - side) * 0.5, side, side));
  }

  if (index.data(ImageListWidget::LoadingRole).toBool())
    ScanSweepBand::paintOver(*painter, card, kSweepMinHalfHeight);

  if (!text.isEmpty()) {
    painter->setFont(option.font);
    painter->setPen(selected ? ThemeManager::primaryColor() : ThemeManager::textColor());
    painter->drawText(nameStrip(row), Qt::AlignCenter, text);
  }
  painter->restore();
}

// The hint stored on the row wins. Without a valid one the size comes from the icon size plus room
// for margins and name: 160 x 120 gives 176 x 156.
QSize ImageListItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const QVariant hint = index.data(Qt::SizeHintRole);
  if (hint.isValid() && hint.canConvert<QSize>() && hint.toSize().isValid()) return hint.toSize();
  return QSize(iconSize_.width() + 16, iconSize_.height() + 36);
}

QWidget* ImageListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
  // Returning null makes the view open no editor, so an edit that was not armed through editing_,
  // or one on a non-interactive owner, ends here.
  if (!editing_ || (owner_ != nullptr && !owner_->isInteractive())) return nullptr;
  auto* editor = new QLineEdit(parent);
  editor->setAlignment(Qt::AlignCenter);
  editor->setFrame(false);
  editor->setObjectName(QStringLiteral("imageListEditor"));
  return editor;
}

// The whole name is selected, suffix included, so typing replaces it; checkedName puts a missing
// suffix back on commit.
void ImageListItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(index.data(Qt::DisplayRole).toString());
    line->selectAll();
  }
}

void ImageListItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
  // Cleared before the first return, so unchanged and refused names also leave the delegate
  // disarmed.
  editing_ = false;
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) return;
  const QString typed = line->text();
  const QString oldName = index.data(Qt::DisplayRole).toString();
  // An untouched name leaves before the check, so closing the editor without a change raises no
  // toast.
  if (typed == oldName) return;
  // The owner renames the file on disk: only a plain name of the same type gets that far.
  const QString newName = ImageListRename::checkedName(oldName, typed);
  if (newName.isEmpty()) {
    if (owner_ != nullptr) {
      ToastWidget::show(owner_->window(),
                        tr("文件名无效：名称不能为空，也不能包含 \"/\"、\"\\\" 或 \"..\""),
                        ToastWidget::Warning, kRefusedNameToastMs);
    }
    return;
  }
  model->setData(index, newName, Qt::DisplayRole);
  // The completed name can equal the old one: "scan" typed for "scan.jpg" becomes "scan.jpg"
  // again, and no rename is announced. The index is mirrored, so row 0 of 5 is reported as 4.
  if (owner_ != nullptr && newName != oldName)
    emit owner_->itemRenamed(model->rowCount() - index.row() - 1, newName);
}

void ImageListItemDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
  editor->setGeometry(nameStrip(option.rect));
}

// Handles double clicks only and leaves other events to the base class. The view asks here before
// it opens an editor: false lets it go on to createEditor, true ends the event.
bool ImageListItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonDblClick)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  const QPoint position = static_cast<QMouseEvent*>(event)->pos();
  if (nameStrip(option.rect).contains(position)) {
    // Must be set before returning, because the view calls createEditor as soon as this event is
    // declined.
    editing_ = true;
    return false;
  }
  // A click on the picture opens the file, so an edit armed earlier is dropped.
  editing_ = false;
  if (owner_ != nullptr) emit owner_->imageDoubleClicked(model->rowCount() - index.row() - 1);
  return true;
}
