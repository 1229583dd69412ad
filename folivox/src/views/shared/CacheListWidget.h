// The cache strip: a module's CacheListViewModel as a scrolling column of CacheItemWidget
// cards in the view model's order. It turns card actions into view-model calls, keeps one card
// selected, opens the full image in the preview window on a double click and reports clicks,
// selection, check changes and the count to its owner.
#pragma once

#include <QList>
#include <QWidget>

#include "viewmodels/shared/CacheListViewModel.h"

class CacheItemWidget;
class QScrollArea;
class QVBoxLayout;

class CacheListWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CacheListWidget(QWidget* parent = nullptr);

  void setViewModel(CacheListViewModel* model);
  CacheListViewModel* viewModel() const { return viewModel_; }
  QList<int> checkedIndices() const;
  void removeCheckedItems();
  void setAllChecked(bool checked);
  void setEditable(bool on);
  bool isEditable() const { return editable_; }
  void setCurrentIndex(int index);
  int currentIndex() const { return currentIndex_; }

  int count() const { return static_cast<int>(cards_.size()); }
  CacheItemWidget* cardAt(int index) const { return cards_.value(index); }
  QScrollArea* scrollArea() const { return scrollArea_; }

 signals:
  void itemClicked(int index);
  void itemDoubleClicked(int index);
  void itemCheckedChanged(int index, bool checked);
  void selectionChanged(int index);
  void countChanged(int count);

 private slots:
  void onItemClicked(CacheItemWidget* item);
  void onItemDoubleClicked(CacheItemWidget* item);
  void onItemCheckedChanged(CacheItemWidget* item);
  void onItemRotateLeft(CacheItemWidget* item);
  void onItemRotateRight(CacheItemWidget* item);
  void onItemMoveUp(CacheItemWidget* item);
  void onItemMoveDown(CacheItemWidget* item);
  void onItemRemoveRequested(CacheItemWidget* item);
  void onViewModelImageAdded(int index);
  void onViewModelImageRemoved(int index);
  void onViewModelImageUpdated(int index);
  void onViewModelCleared();

 private:
  CacheItemWidget* createCard();
  void fillCard(CacheItemWidget* card, const CacheListViewModel::CacheItem& item);
  void rebuild();
  void removeAllCards();
  void renumber();
  void rotate(CacheItemWidget* item, int degrees);

  CacheListViewModel* viewModel_ = nullptr;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* container_ = nullptr;
  QVBoxLayout* containerLayout_ = nullptr;
  QList<CacheItemWidget*> cards_;
  int currentIndex_ = -1;
  bool updating_ = false;  // set while the list writes the check boxes itself
  bool editable_ = true;
};
