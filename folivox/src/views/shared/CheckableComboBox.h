// A combo box whose drop-down is a searchable list of check boxes (the OCR languages of the
// document and book panels); closed, it shows a one-line summary of the checked keys.
#pragma once

#include <QComboBox>
#include <QStringList>

class QFrame;
class QLineEdit;
class QVBoxLayout;

class CheckableComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CheckableComboBox(QWidget* parent = nullptr);

  // Replaces the keys; the checked keys stay as they are.
  void setItems(const QStringList& items);
  // Keeps the entries of `items` that are known keys, in their order; emits nothing.
  void setCheckedItems(const QStringList& items);
  QStringList checkedItems() const { return checkedItems_; }

  void showPopup() override;
  void hidePopup() override;

 signals:
  void checkedItemsChanged(const QStringList& checkedItems);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void onCheckToggled(const QString& key, bool checked);
  void onFilterTextChanged(const QString& text);

 private:
  void rebuildEntries();
  void retranslate();
  void refreshSummary();
  void placePopup();

  QFrame* popup_;
  QLineEdit* searchField_;
  QVBoxLayout* entryLayout_;
  QWidget* entryContainer_;
  QStringList items_;
  QStringList checkedItems_;
  bool popupOpen_ = false;
};
