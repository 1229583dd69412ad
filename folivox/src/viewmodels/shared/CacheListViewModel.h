// A module's cache of captures waiting to be saved, kept in a folder of its own.
#pragma once

#include <QStringList>

#include "viewmodels/BaseViewModel.h"

class CacheListViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  explicit CacheListViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}
  ~CacheListViewModel() override;

  void setCacheDirectory(const QString& folder);
  QString cacheDirectory() const { return folder_; }
  // 0 means no limit; surplus items are dropped from the end.
  void setMaxCount(int count);
  int maxCount() const { return maxCount_; }
  void reloadFromDisk();
  void reloadFromDiskAsync();
  QStringList items() const { return items_; }

 signals:
  void itemsChanged();

 private:
  void replaceItems(QStringList items);

  QString folder_;
  int maxCount_ = 0;
  QStringList items_;
};
