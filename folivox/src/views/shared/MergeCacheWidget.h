// Takes the cache strip's place while a module captures two images to merge (front and back of
// a document or an identity card): the two slots "A" and "B" of a merge-mode CacheListViewModel
// with per-slot rotate, reorder, delete and full-screen preview, the active slot (the one the
// next capture fills) highlighted, and below them a sketch of the merged page.
#pragma once

#include <QWidget>

class CacheItemWidget;
class CacheListViewModel;
class MergePreviewPane;
class QFrame;

class MergeCacheWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlotHeight = 100;
  static constexpr int kAreaHeight = 217;

  explicit MergeCacheWidget(QWidget* parent = nullptr);

  void setViewModel(CacheListViewModel* vm);
  // 0 stacked, 1 side by side, 2 identity card on an A4 page; other values paint as 0.
  void setLayoutMode(int mode);
  int layoutMode() const { return layoutMode_; }

  CacheItemWidget* slotA() const { return slotA_; }
  CacheItemWidget* slotB() const { return slotB_; }
  MergePreviewPane* pane() const { return pane_; }

 signals:
  void slot1Clicked();
  void slot2Clicked();
  void slot1DoubleClicked();
  void slot2DoubleClicked();

 private slots:
  void onImageAdded(int index);
  void onImageRemoved(int index);
  void onImageUpdated(int index);
  void onCleared();
  void onActiveSlotChanged(int slot);

 private:
  void setupUi();
  void relayout();
  void refreshSlots();
  void updatePreviewPane();
  void openPreview(int i);
  void rotateSlot(int i, int degrees);
  void swapSlots();
  void clickSlot(int slot);

  CacheListViewModel* viewModel_ = nullptr;
  CacheItemWidget* slotA_ = nullptr;
  CacheItemWidget* slotB_ = nullptr;
  QFrame* slotSeparator_ = nullptr;
  QWidget* slotColumn_ = nullptr;
  QWidget* slotArea_ = nullptr;
  QWidget* previewArea_ = nullptr;
  MergePreviewPane* pane_ = nullptr;
  int layoutMode_ = 0;
};
