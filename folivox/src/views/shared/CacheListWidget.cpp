/*
 * Keeps cards_ in step with a CacheListViewModel, so that a card's position in the list is also
 * its index in the model. Model signals create, refill or drop cards. Card signals carry the card
 * pointer, which is looked up in cards_ to get the index for the model call. Rotating, moving and
 * deleting change the model alone, and the cards follow through the slots connected in
 * setViewModel. While cards are being filled from the model, updating_ stops their check boxes
 * from being reported as user input.
 */
#include "views/shared/CacheListWidget.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

#include "views/shared/AppMessageBox.h"
#include "views/shared/CacheItemWidget.h"
#include "views/shared/ImagePreviewWindow.h"

namespace {

constexpr int kScrollMargin = 50;

// Prefers the small thumbnail and falls back to the held image, so the result is null only when
// both are.
QImage shownImage(const CacheListViewModel::CacheItem& item) {
  return item.thumbnail.isNull() ? item.image : item.thumbnail;
}

}  // namespace

CacheListWidget::CacheListWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("cacheScrollArea"));
  scrollArea_->setWidgetResizable(true);
  scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  container_ = new QWidget;
  container_->setObjectName(QStringLiteral("cacheContainer"));
  containerLayout_ = new QVBoxLayout(container_);
  containerLayout_->setContentsMargins(4, 4, 4, 4);
  containerLayout_->setSpacing(4);
  // The stretch stays the last layout item and keeps a short list packed at the top. Cards are
  // inserted in front of it, which is why rebuild() uses count() - 1.
  containerLayout_->addStretch();
  // The container was created without a parent; from here the scroll area owns it.
  scrollArea_->setWidget(container_);
  layout->addWidget(scrollArea_);
}

void CacheListWidget::setViewModel(CacheListViewModel* model) {
  // Cuts every connection from the old model first, so it can no longer touch the cards and
  // setting the same model twice does not run the slots twice.
  if (viewModel_ != nullptr) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = model;
  if (model == nullptr) {
    removeAllCards();
    return;
  }
  connect(model, &CacheListViewModel::imageAdded, this, &CacheListWidget::onViewModelImageAdded);
  connect(model, &CacheListViewModel::imageRemoved, this,
          &CacheListWidget::onViewModelImageRemoved);
  connect(model, &CacheListViewModel::imageUpdated, this,
          &CacheListWidget::onViewModelImageUpdated);
  connect(model, &CacheListViewModel::cleared, this, &CacheListWidget::onViewModelCleared);
  connect(model, &CacheListViewModel::imagesReloaded, this, &CacheListWidget::rebuild);
  rebuild();
}

// The card is not in cards_ yet, so a signal it sends before the caller inserts it finds index -1
// and is ignored by the handlers.
CacheItemWidget* CacheListWidget::createCard() {
  auto* card = new CacheItemWidget(container_);
  card->setShowIndexAndCheck(editable_);
  connect(card, &CacheItemWidget::clicked, this, &CacheListWidget::onItemClicked);
  connect(card, &CacheItemWidget::doubleClicked, this, &CacheListWidget::onItemDoubleClicked);
  connect(card, &CacheItemWidget::checkedChanged, this, &CacheListWidget::onItemCheckedChanged);
  connect(card, &CacheItemWidget::rotateLeft, this, &CacheListWidget::onItemRotateLeft);
  connect(card, &CacheItemWidget::rotateRight, this, &CacheListWidget::onItemRotateRight);
  connect(card, &CacheItemWidget::moveUp, this, &CacheListWidget::onItemMoveUp);
  connect(card, &CacheItemWidget::moveDown, this, &CacheListWidget::onItemMoveDown);
  connect(card, &CacheItemWidget::removeRequested, this, &CacheListWidget::onItemRemoveRequested);
  return card;
}

// Callers set updating_ around this, because setting the check box would otherwise come back
// through onItemCheckedChanged as a user's tick.
void CacheListWidget::fillCard(CacheItemWidget* card, const CacheListViewModel::CacheItem& item) {
  card->setItem(item.id, shownImage(item), item.filePath);
  card->setUnreadable(item.unreadable);
  card->setChecked(item.checked);
}

// Starts over from the model's items. Each card is selected as it is appended, so the last one
// ends up current, and three items report the counts 0, 1, 2 and 3.
void CacheListWidget::rebuild() {
  if (viewModel_ == nullptr) return;
  removeAllCards();
  updating_ = true;
  for (const CacheListViewModel::CacheItem& item : viewModel_->items()) {
    CacheItemWidget* card = createCard();
    fillCard(card, item);
    containerLayout_->insertWidget(containerLayout_->count() - 1, card);
    cards_.append(card);
    renumber();
    setCurrentIndex(count() - 1);
    emit countChanged(count());
  }
  updating_ = false;
}

// Cards go by deleteLater because the call may have started in a signal handler of one of them.
// currentIndex_ returns to -1 without a selectionChanged.
void CacheListWidget::removeAllCards() {
  for (CacheItemWidget* card : cards_) {
    containerLayout_->removeWidget(card);
    card->deleteLater();
  }
  cards_.clear();
  currentIndex_ = -1;
  emit countChanged(0);
}

// Must follow every insertion and removal, since the first and last flags move too: appending a
// fourth card takes the last flag from the third. A single card is both first and last.
void CacheListWidget::renumber() {
  for (int i = 0; i < count(); ++i) cards_[i]->setIndex(i, i == 0, i == count() - 1);
}

void CacheListWidget::onViewModelImageAdded(int index) {
  if (viewModel_ == nullptr) return;
  CacheItemWidget* card = createCard();
  // The layout holds one item more than cards_, the stretch. With three cards an index of 3, or a
  // larger one, lands at 3 in both, just before the stretch.
  const int position = std::clamp(index, 0, count());
  containerLayout_->insertWidget(std::min(index, containerLayout_->count() - 1), card);
  cards_.insert(position, card);
  const CacheListViewModel::CacheItem item = viewModel_->itemAt(index);
  updating_ = true;
  fillCard(card, item);
  updating_ = false;
  if (item.loading) card->setLoading(true);
  renumber();
  emit countChanged(count());
  // Selected once laid out, so that scrolling to it sees its place.
  QTimer::singleShot(0, this, [this, position] { setCurrentIndex(position); });
}

void CacheListWidget::onViewModelImageRemoved(int index) {
  if (index < 0 || index >= count()) return;
  CacheItemWidget* card = cards_.takeAt(index);
  containerLayout_->removeWidget(card);
  card->deleteLater();
  renumber();
  // Removing the last of four cards while it is selected moves currentIndex_ from 3 to 2. Removing
  // the only card leaves -1, and nothing is selected.
  if (currentIndex_ >= count()) currentIndex_ = count() - 1;
  if (currentIndex_ >= 0) cards_[currentIndex_]->setSelected(true);
  emit countChanged(count());
}

// Refills the existing card in place, so the card object and its position are kept.
void CacheListWidget::onViewModelImageUpdated(int index) {
  if (viewModel_ == nullptr || index < 0 || index >= count()) return;
  const CacheListViewModel::CacheItem item = viewModel_->itemAt(index);
  updating_ = true;
  fillCard(cards_[index], item);
  if (item.loading) cards_[index]->setLoading(true);
  updating_ = false;
}

void CacheListWidget::onViewModelCleared() { removeAllCards(); }

void CacheListWidget::setCurrentIndex(int index) {
  // -1 is allowed and clears the selection. Choosing the current index again does nothing, so
  // selectionChanged is not repeated. The range check also covers the delayed call from
  // onViewModelImageAdded, whose position may be gone by then.
  if (index == currentIndex_ || index < -1 || index >= count()) return;
  if (currentIndex_ >= 0 && currentIndex_ < count()) cards_[currentIndex_]->setSelected(false);
  currentIndex_ = index;
  if (index >= 0) {
    cards_[index]->setSelected(true);
    scrollArea_->ensureWidgetVisible(cards_[index], kScrollMargin, kScrollMargin);
  }
  emit selectionChanged(index);
}

QList<int> CacheListWidget::checkedIndices() const {
  QList<int> indices;
  for (int i = 0; i < count(); ++i) {
    if (cards_[i]->isChecked()) indices.append(i);
  }
  return indices;
}

void CacheListWidget::removeCheckedItems() {
  if (!editable_ || viewModel_ == nullptr) return;
  // Runs from the end so that removals do not shift the indices still to be visited: with 1 and 3
  // checked, 3 goes first and 1 is still 1. The null check covers cards_ shrinking during the
  // loop.
  for (int i = count() - 1; i >= 0; --i) {
    if (cards_.value(i) != nullptr && cards_[i]->isChecked()) viewModel_->removeAt(i);
  }
}

// updating_ is not set here, so a checkedChanged sent by a card still reaches onItemCheckedChanged
// and is passed on to the owner.
void CacheListWidget::setAllChecked(bool checked) {
  if (viewModel_ != nullptr) viewModel_->setAllChecked(checked);
  for (CacheItemWidget* card : cards_) card->setChecked(checked);
}

// Besides hiding the number and check box, the flag makes the rotate, move and remove handlers
// return early. Clicking, selecting and previewing still work.
void CacheListWidget::setEditable(bool on) {
  editable_ = on;
  for (CacheItemWidget* card : cards_) card->setShowIndexAndCheck(on);
}

void CacheListWidget::onItemClicked(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (position < 0) return;
  setCurrentIndex(position);
  emit itemClicked(position);
}

void CacheListWidget::onItemCheckedChanged(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (position < 0 || updating_) return;
  if (viewModel_ != nullptr) viewModel_->setChecked(position, item->isChecked());
  emit itemCheckedChanged(position, item->isChecked());
}

void CacheListWidget::onItemDoubleClicked(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (position < 0 || viewModel_ == nullptr) return;
  const CacheListViewModel::CacheItem entry = viewModel_->itemAt(position);
  // The probe item carries only the path, so the image comes from the file and not from a held
  // copy. If that fails, the image held by the model is shown.
  CacheListViewModel::CacheItem fromFile;
  fromFile.filePath = entry.filePath;
  QImage image = CacheListViewModel::loadItemImage(fromFile);
  if (image.isNull()) image = entry.image;
  if (!image.isNull()) {
    auto* preview = new ImagePreviewWindow(window());
    preview->showImage(image, position, QFileInfo(entry.filePath).fileName());
  }
  // Sent even when there was no image to preview.
  emit itemDoubleClicked(position);
}

// Rotates the picture from its file if that loads, otherwise the held image; with neither, nothing
// happens. Positive degrees turn clockwise, and a quarter turn swaps the sides, so 1600 x 1200
// becomes 1200 x 1600.
void CacheListWidget::rotate(CacheItemWidget* item, int degrees) {
  const int position = cards_.indexOf(item);
  if (!editable_ || position < 0 || viewModel_ == nullptr) return;
  const CacheListViewModel::CacheItem entry = viewModel_->itemAt(position);
  QImage image;
  if (!entry.filePath.isEmpty()) image.load(entry.filePath);
  if (image.isNull()) image = entry.image;
  if (image.isNull()) return;
  viewModel_->updateImage(
      position, image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation));
}

void CacheListWidget::onItemRotateLeft(CacheItemWidget* item) { rotate(item, -90); }

void CacheListWidget::onItemRotateRight(CacheItemWidget* item) { rotate(item, 90); }

void CacheListWidget::onItemMoveUp(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (!editable_ || viewModel_ == nullptr || position <= 0) return;
  viewModel_->swapItems(position, position - 1);
  // The cards are not reordered here; the selection moves to the index the item now has. Moving up
  // from 2 swaps entries 2 and 1 and selects 1.
  setCurrentIndex(position - 1);
}

void CacheListWidget::onItemMoveDown(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (!editable_ || viewModel_ == nullptr || position < 0 || position >= count() - 1) return;
  viewModel_->swapItems(position, position + 1);
  setCurrentIndex(position + 1);
}

// Nothing is removed unless the question is confirmed. The card itself goes in
// onViewModelImageRemoved.
void CacheListWidget::onItemRemoveRequested(CacheItemWidget* item) {
  const int position = cards_.indexOf(item);
  if (!editable_ || viewModel_ == nullptr || position < 0) return;
  if (AppMessageBox::question(window(), tr("删除"), tr("确定删除此缓存图片？")))
    viewModel_->removeAt(position);
}
