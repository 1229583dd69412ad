// Paints each row of the image list as a card (framed thumbnail, file name under it, a scan
// sweep over loading placeholders), provides the in-place name editor and tells a double click
// on the name strip (rename) from one on the picture (open).
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

class ImageListWidget;

class ImageListItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ImageListItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void setIconSize(const QSize& size) { iconSize_ = size; }
  QSize iconSize() const { return iconSize_; }
  // Armed before an edit is asked for; the editor is only created while it is set.
  void setEditing(bool editing) { editing_ = editing; }
  bool isEditing() const { return editing_; }
  void setOwner(ImageListWidget* owner) { owner_ = owner; }

  // Card geometry inside a row's rectangle.
  static QRect cardRect(const QRect& row) { return row.adjusted(4, 4, -4, -24); }
  static QRect nameStrip(const QRect& row) {
    return QRect(row.left(), row.bottom() - 24, row.width(), 20);
  }
  static QRect innerRect(const QRect& row) { return cardRect(row).adjusted(1, 1, -1, -1); }
  // The side of a file-type icon in an inner box of `inner`.
  static int fileIconSide(const QRect& inner);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  QSize iconSize_{120, 90};
  mutable bool editing_ = false;  // cleared by the commit, which Qt calls through a const method
  ImageListWidget* owner_ = nullptr;
};
