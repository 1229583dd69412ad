/*
 * Connects two slot widgets and a page sketch to a view model that holds the images. User actions
 * on a slot are passed to the model by position, 0 for A and 1 for B, and the model's change
 * signals lead back to refreshSlots, which reads both positions again and then updates the sketch.
 * The widgets thus hold copies for display, while the model remains the source. Without a model
 * the slots are empty, and actions on them change nothing.
 */
#include "views/shared/MergeCacheWidget.h"

#include <QFileInfo>
#include <QFrame>
#include <QTransform>
#include <QVBoxLayout>

#include "viewmodels/shared/CacheListViewModel.h"
#include "views/shared/CacheItemWidget.h"
#include "views/shared/ImagePreviewWindow.h"
#include "views/shared/MergePreviewPane.h"

namespace {

// Prefers the thumbnail and falls back to the image, so the result is null only if both are.
QImage shownImage(const CacheListViewModel::CacheItem& item) {
  return item.thumbnail.isNull() ? item.image : item.thumbnail;
}

}  // namespace

MergeCacheWidget::MergeCacheWidget(QWidget* parent) : QWidget(parent) { setupUi(); }

void MergeCacheWidget::setupUi() {
  slotA_ = new CacheItemWidget(this);
  slotA_->setShowIndexAndCheck(false);
  slotA_->setIndex(0, true, false);
  slotA_->setPlaceholderText(QStringLiteral("A"));
  slotB_ = new CacheItemWidget(this);
  slotB_->setShowIndexAndCheck(false);
  slotB_->setIndex(1, false, true);
  slotB_->setPlaceholderText(QStringLiteral("B"));

  slotSeparator_ = new QFrame(this);
  slotSeparator_->setFrameShadow(QFrame::Plain);
  slotSeparator_->setObjectName(QStringLiteral("cacheSeparator"));

  slotColumn_ = new QWidget(this);
  slotColumn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  pane_ = new MergePreviewPane(this);

  slotArea_ = new QWidget(this);
  auto* slotAreaLayout = new QVBoxLayout(slotArea_);
  slotAreaLayout->setContentsMargins(0, 0, 0, 0);
  slotAreaLayout->addStretch(1);
  slotAreaLayout->addWidget(slotColumn_);
  slotAreaLayout->addStretch(1);

  previewArea_ = new QWidget(this);
  auto* previewLayout = new QVBoxLayout(previewArea_);
  previewLayout->setContentsMargins(6, 6, 6, 6);
  previewLayout->setSpacing(0);
  previewLayout->addWidget(pane_, 1);

  auto* separator = new QFrame(this);
  separator->setObjectName(QStringLiteral("cachePreviewSeparator"));
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Plain);
  separator->setFixedHeight(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(slotArea_);
  layout->addWidget(separator);
  layout->addWidget(previewArea_);

  // The model's active slot changes before the signal goes out, so receivers already find the new
  // one. The signal is emitted even without a model.
  connect(slotA_, &CacheItemWidget::clicked, this, [this] {
    clickSlot(0);
    emit slot1Clicked();
  });
  connect(slotB_, &CacheItemWidget::clicked, this, [this] {
    clickSlot(1);
    emit slot2Clicked();
  });
  connect(slotA_, &CacheItemWidget::doubleClicked, this, [this] {
    openPreview(0);
    emit slot1DoubleClicked();
  });
  connect(slotB_, &CacheItemWidget::doubleClicked, this, [this] {
    openPreview(1);
    emit slot2DoubleClicked();
  });
  connect(slotA_, &CacheItemWidget::rotateLeft, this, [this] { rotateSlot(0, -90); });
  connect(slotB_, &CacheItemWidget::rotateLeft, this, [this] { rotateSlot(1, -90); });
  connect(slotA_, &CacheItemWidget::rotateRight, this, [this] { rotateSlot(0, 90); });
  connect(slotB_, &CacheItemWidget::rotateRight, this, [this] { rotateSlot(1, 90); });
  // With two slots, moving A down and moving B up are the same exchange, so both lead to
  // swapSlots.
  connect(slotA_, &CacheItemWidget::moveDown, this, &MergeCacheWidget::swapSlots);
  connect(slotB_, &CacheItemWidget::moveUp, this, &MergeCacheWidget::swapSlots);
  connect(slotA_, &CacheItemWidget::removeRequested, this, [this] {
    if (viewModel_ != nullptr) viewModel_->removeAt(0);
  });
  connect(slotB_, &CacheItemWidget::removeRequested, this, [this] {
    if (viewModel_ != nullptr) viewModel_->removeAt(1);
  });
  relayout();
}

void MergeCacheWidget::relayout() {
  // A widget accepts a new layout only after its old one is gone. Deleting the layout items leaves
  // the slot widgets alive, as those belong to their parent widget, and they are added again
  // below.
  if (QLayout* old = slotColumn_->layout()) {
    while (QLayoutItem* item = old->takeAt(0)) delete item;
    delete old;
  }
  auto* column = new QVBoxLayout(slotColumn_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  slotA_->setFixedHeight(kSlotHeight);
  slotB_->setFixedHeight(kSlotHeight);
  slotSeparator_->setFrameShape(QFrame::HLine);
  slotSeparator_->setMaximumWidth(QWIDGETSIZE_MAX);
  slotSeparator_->setFixedHeight(1);
  column->addWidget(slotA_);
  column->addWidget(slotSeparator_);
  column->addWidget(slotB_);
  slotA_->show();
  slotSeparator_->show();
  slotB_->show();
  // Two slots of 100 and a line of 1 take 201 of the 217 pixels; the stretches around the column
  // share the remaining 16, which centres it.
  slotArea_->setFixedHeight(kAreaHeight);
  previewArea_->setFixedHeight(kAreaHeight);
  // setLayoutMode on the pane merely stores the value, so the repaint has to be requested
  // separately.
  pane_->setLayoutMode(layoutMode_);
  pane_->update();
}

// The model is not owned here and is held as a plain pointer, so it must be replaced, or set to
// null, before it is destroyed.
void MergeCacheWidget::setViewModel(CacheListViewModel* vm) {
  // Without this, changes in the former model would still refresh the slots.
  if (viewModel_ != nullptr) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = vm;
  if (vm == nullptr) {
    slotA_->clear();
    slotB_->clear();
    updatePreviewPane();
    return;
  }
  connect(vm, &CacheListViewModel::imageAdded, this, &MergeCacheWidget::onImageAdded);
  connect(vm, &CacheListViewModel::imageRemoved, this, &MergeCacheWidget::onImageRemoved);
  connect(vm, &CacheListViewModel::imageUpdated, this, &MergeCacheWidget::onImageUpdated);
  connect(vm, &CacheListViewModel::cleared, this, &MergeCacheWidget::onCleared);
  connect(vm, &CacheListViewModel::activeSlotChanged, this, &MergeCacheWidget::onActiveSlotChanged);
  // The connections report later changes only; what the model already holds is fetched here.
  refreshSlots();
}

void MergeCacheWidget::setLayoutMode(int mode) {
  if (mode == layoutMode_) return;
  layoutMode_ = mode;
  relayout();
}

// The index is ignored in these handlers, since refreshSlots reads both positions anew whichever
// one changed.
void MergeCacheWidget::onImageAdded(int) { refreshSlots(); }
void MergeCacheWidget::onImageRemoved(int) { refreshSlots(); }
void MergeCacheWidget::onImageUpdated(int) { refreshSlots(); }
void MergeCacheWidget::onCleared() { refreshSlots(); }

// A value other than 0 or 1 leaves both slots unmarked.
void MergeCacheWidget::onActiveSlotChanged(int slot) {
  slotA_->setSelected(slot == 0);
  slotB_->setSelected(slot == 1);
}

void MergeCacheWidget::refreshSlots() {
  if (viewModel_ == nullptr) {
    slotA_->clear();
    slotB_->clear();
    updatePreviewPane();
    return;
  }
  // A cleared slot keeps its active marking; only a filled one follows the model here.
  const QList<CacheListViewModel::CacheItem>& items = viewModel_->items();
  // The list may hold fewer than two items, so its size is checked before each access by index.
  if (items.isEmpty()) {
    slotA_->clear();
  } else {
    slotA_->setItem(items[0].id, shownImage(items[0]), QString());
    slotA_->setSelected(viewModel_->activeSlot() == 0);
  }
  slotA_->setIndex(0, true, false);
  if (items.size() < 2) {
    slotB_->clear();
  } else {
    slotB_->setItem(items[1].id, shownImage(items[1]), QString());
    slotB_->setSelected(viewModel_->activeSlot() == 1);
  }
  slotB_->setIndex(1, false, true);
  updatePreviewPane();
}

void MergeCacheWidget::updatePreviewPane() {
  QImage a;
  QImage b;
  if (viewModel_ != nullptr) {
    a = shownImage(viewModel_->itemAt(0));
    b = shownImage(viewModel_->itemAt(1));
  }
  // Either image may be null; the pane then draws the slot's letter in its place.
  pane_->setImages(a, b);
}

void MergeCacheWidget::clickSlot(int slot) {
  if (viewModel_ != nullptr) viewModel_->setActiveSlot(slot);
}

void MergeCacheWidget::swapSlots() {
  if (viewModel_ == nullptr) return;
  viewModel_->swapItems(0, 1);
  // Refreshing directly shows the exchange whether or not the model announces it through one of
  // the connected signals.
  refreshSlots();
}

// An index without an item is ignored, so a double click on an empty slot opens nothing.
void MergeCacheWidget::openPreview(int i) {
  if (viewModel_ == nullptr || i < 0 || i >= viewModel_->count()) return;
  const CacheListViewModel::CacheItem item = viewModel_->itemAt(i);
  QImage image;
  // The file comes first; the image in memory is used if there is no path or loading fails.
  if (!item.filePath.isEmpty()) image.load(item.filePath);
  if (image.isNull()) image = item.image;
  if (image.isNull()) return;
  // The window deletes itself on closing, so the pointer is not kept.
  auto* preview = new ImagePreviewWindow(window());
  // Without a file path the name is empty and the title is the number alone, "1" for slot A.
  preview->showImage(image, i, QFileInfo(item.filePath).fileName());
}

void MergeCacheWidget::rotateSlot(int i, int degrees) {
  if (viewModel_ == nullptr || i < 0 || i >= viewModel_->count()) return;
  const CacheListViewModel::CacheItem item = viewModel_->itemAt(i);
  // Here the image in memory comes first and the file is read only if that is null, the reverse of
  // openPreview.
  QImage image = item.image;
  if (image.isNull() && !item.filePath.isEmpty()) image.load(item.filePath);
  if (image.isNull()) return;
  // Positive degrees turn clockwise, as the y axis points down. A quarter turn exchanges the
  // sides, so 200x100 becomes 100x200. The slots follow once the model emits imageUpdated.
  viewModel_->updateImage(
      i, image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation));
}
