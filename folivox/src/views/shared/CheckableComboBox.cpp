#include "views/shared/CheckableComboBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMinPopupWidth = 160;
constexpr int kVisibleRows = 10;
constexpr int kRowHeight = 28;
constexpr int kEntryHeight = 26;
constexpr int kPopupExtra = 18;  // the popup's margins and spacing around the list
constexpr int kSummaryLimit = 3;

}  // namespace

CheckableComboBox::CheckableComboBox(QWidget* parent)
    : QComboBox(parent),
      popup_(new QFrame(this, Qt::Popup | Qt::FramelessWindowHint)),
      searchField_(new QLineEdit(popup_)),
      entryLayout_(new QVBoxLayout),
      entryContainer_(new QWidget) {
  setEditable(false);
  popup_->setObjectName(QStringLiteral("checkableComboPopup"));
  popup_->setFrameShape(QFrame::StyledPanel);
  popup_->installEventFilter(this);
  auto* popupLayout = new QVBoxLayout(popup_);
  popupLayout->setContentsMargins(4, 4, 4, 4);
  popupLayout->setSpacing(2);

  searchField_->setClearButtonEnabled(true);
  popupLayout->addWidget(searchField_);

  entryLayout_->setContentsMargins(0, 0, 0, 0);
  entryLayout_->setSpacing(0);
  entryLayout_->addStretch();
  entryContainer_->setLayout(entryLayout_);
  auto* scroll = new QScrollArea(popup_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(entryContainer_);
  popupLayout->addWidget(scroll);

  connect(searchField_, &QLineEdit::textChanged, this, &CheckableComboBox::onFilterTextChanged);
  retranslate();
}

void CheckableComboBox::setItems(const QStringList& items) {
  items_ = items;
  refreshSummary();
}

void CheckableComboBox::setCheckedItems(const QStringList& items) {
  checkedItems_.clear();
  for (const QString& key : items) {
    if (items_.contains(key)) checkedItems_.append(key);
  }
  refreshSummary();
}

void CheckableComboBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (popupOpen_) {
    hidePopup();
  } else {
    showPopup();
  }
}

void CheckableComboBox::showPopup() {
  if (items_.isEmpty()) return;
  searchField_->blockSignals(true);
  searchField_->clear();
  searchField_->blockSignals(false);
  rebuildEntries();
  placePopup();
  popup_->show();
  searchField_->setFocus(Qt::PopupFocusReason);
  popupOpen_ = true;
}

void CheckableComboBox::placePopup() {
  int width = qMax(this->width(), kMinPopupWidth);
  int height = qMin(int(items_.size()), kVisibleRows) * kRowHeight +
               searchField_->sizeHint().height() + kPopupExtra;
  QPoint topLeft = mapToGlobal(QPoint(0, this->height()));
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    width = qMin(width, area.width());
    height = qMin(height, area.height());
    if (topLeft.y() + height > area.bottom()) topLeft.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    topLeft.setX(qBound(area.left(), topLeft.x(), area.right() + 1 - width));
    topLeft.setY(qBound(area.top(), topLeft.y(), area.bottom() + 1 - height));
  }
  popup_->setFixedSize(width, height);
  popup_->move(topLeft);
}

void CheckableComboBox::hidePopup() {
  if (!popupOpen_) return;
  popup_->hide();
  popupOpen_ = false;
}

bool CheckableComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popup_) {
    if (event->type() == QEvent::Hide) {
      popupOpen_ = false;
    } else if (event->type() == QEvent::MouseButtonPress) {
      // A press on the combo box closes the open popup and must not reach the combo box
      // again, where it would open the popup once more.
      const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
      popup_->setAttribute(Qt::WA_NoMouseReplay, rect().contains(mapFromGlobal(global)));
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void CheckableComboBox::rebuildEntries() {
  while (entryLayout_->count() > 1) {
    QLayoutItem* item = entryLayout_->takeAt(0);
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const QString filter = searchField_->text().trimmed();
  const auto matches = [&filter](const QString& item) {
    return filter.isEmpty() || item.contains(filter, Qt::CaseInsensitive);
  };
  QStringList checked;
  QStringList unchecked;
  for (const QString& item : items_) {
    if (!matches(item)) continue;
    (checkedItems_.contains(item) ? checked : unchecked).append(item);
  }
  for (const QStringList* group : {&checked, &unchecked}) {
    for (const QString& key : *group) {
      auto* box = new QCheckBox(key, entryContainer_);
      box->setFixedHeight(kEntryHeight);
      box->setChecked(group == &checked);
      box->setProperty("lang", key);
      connect(box, &QCheckBox::toggled, this, [this, key](bool on) { onCheckToggled(key, on); });
      entryLayout_->insertWidget(entryLayout_->count() - 1, box);
    }
  }
}

void CheckableComboBox::onCheckToggled(const QString& key, bool checked) {
  if (checked) {
    if (!checkedItems_.contains(key)) checkedItems_.append(key);
  } else {
    checkedItems_.removeAll(key);
  }
  refreshSummary();
  emit checkedItemsChanged(checkedItems_);
}

void CheckableComboBox::onFilterTextChanged(const QString&) { rebuildEntries(); }

void CheckableComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QComboBox::changeEvent(event);
}

void CheckableComboBox::retranslate() {
  searchField_->setPlaceholderText(tr("搜索..."));
  refreshSummary();
}

void CheckableComboBox::refreshSummary() {
  QString summary;
  if (checkedItems_.isEmpty()) {
    summary = tr("请选择语言");
  } else if (checkedItems_.size() > kSummaryLimit) {
    summary = tr("已选 %1 种语言").arg(checkedItems_.size());
  } else {
    summary = checkedItems_.join(QStringLiteral(", "));
  }
  clear();
  addItem(summary);
  setCurrentIndex(0);
}
