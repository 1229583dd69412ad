// One module's list of saved images and videos.
#pragma once

#include <QStringList>

#include "viewmodels/BaseViewModel.h"

class ImageListViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  explicit ImageListViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}

  // Lists the folder's media files, newest first, in place of the current items.
  void loadFromDirectory(const QString& folder);
  QStringList items() const { return items_; }

 signals:
  void itemsChanged();

 private:
  QStringList items_;
};
