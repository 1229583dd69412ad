// One card of the cache strip: number, thumbnail (or file-type icon, or a large placeholder
// letter), check box, a scan sweep while the item is processed and, on the selected card, a
// bar of rotate, move and delete buttons. The card only shows and reports; its owner acts.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

class CacheItemWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 100;
  static constexpr int kButtonSide = 20;
  static constexpr int kButtonBarHeight = 28;

  explicit CacheItemWidget(QWidget* parent = nullptr);
  ~CacheItemWidget() override;

  void setItem(const QString& id, const QImage& image, const QString& filePath);
  void setIndex(int index, bool isFirst, bool isLast);
  void setPlaceholderText(const QString& text);
  // A file that cannot be read: said on the card, and its check box cannot be ticked.
  void setUnreadable(bool on);
  void setLoading(bool on);
  void setSelected(bool on);
  void setShowIndexAndCheck(bool on);
  void setChecked(bool on);
  bool isChecked() const;
  void clear();

  QString id() const { return id_; }
  int index() const { return index_; }
  QImage image() const { return image_; }
  QPixmap pixmap() const { return pixmap_; }
  QString filePath() const { return filePath_; }
  QString placeholderText() const { return placeholderText_; }
  bool isSelected() const { return selected_; }
  bool isLoading() const { return loading_; }
  bool isUnreadable() const { return unreadable_; }
  QLabel* indexLabel() const { return indexLabel_; }
  QLabel* imageLabel() const { return imageLabel_; }
  QCheckBox* checkBox() const { return checkBox_; }
  QWidget* buttonBar() const { return buttonBar_; }
  QPushButton* moveUpButton() const { return moveUp_; }
  QPushButton* moveDownButton() const { return moveDown_; }
  // The size the pixmap is prepared for: the image label's, or 80 x 80 when it is tiny.
  QSize pixmapTarget() const;

 signals:
  void clicked(CacheItemWidget* widget);
  void doubleClicked(CacheItemWidget* widget);
  void editTextRequested(CacheItemWidget* widget);
  void checkedChanged(CacheItemWidget* widget);
  void rotateLeft(CacheItemWidget* widget);
  void rotateRight(CacheItemWidget* widget);
  void moveUp(CacheItemWidget* widget);
  void moveDown(CacheItemWidget* widget);
  void removeRequested(CacheItemWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPushButton* addButton(const QString& icon, void (CacheItemWidget::*signal)(CacheItemWidget*));
  void retranslate();
  void applyStyle();
  void placeButtonBar();
  void updateMoveButtons();
  void rebuildPixmap();
  void stopLoading();

  QString id_;
  int index_ = 0;
  QImage image_;
  QPixmap pixmap_;
  QString filePath_;
  bool selected_ = false;
  bool showIndexAndCheck_ = true;
  bool isFirst_ = false;
  bool isLast_ = false;
  bool loading_ = false;
  bool unreadable_ = false;
  QString placeholderText_;
  QLabel* indexLabel_ = nullptr;
  QLabel* imageLabel_ = nullptr;
  QCheckBox* checkBox_ = nullptr;
  QWidget* buttonBar_ = nullptr;
  QPushButton* rotateLeft_ = nullptr;
  QPushButton* rotateRight_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
  QPushButton* remove_ = nullptr;
};
