#include "viewmodels/modules/DocumentViewModel.h"

#include "viewmodels/shared/CacheListViewModel.h"

void DocumentViewModel::setCacheViewModel(CacheListViewModel* cache) {
  if (cache_ != nullptr) disconnect(cache_, nullptr, this, nullptr);
  cache_ = cache;
  if (cache_ == nullptr) return;
  connect(cache_, &CacheListViewModel::countChanged, this, [this](int count) {
    cachedCount_ = count;
    emit cachedCountChanged(cachedCount_);
  });
}

void DocumentViewModel::scan() {
  const QImage frame = startCapture();
  if (!frame.isNull()) endScanProcessing();  // the page pipeline takes the frame from here
}
