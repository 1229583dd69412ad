#pragma once

#include <QWidget>

#include "core/PageId.h"
#include "core/PageInfo.h"

// The base of every stage's options panel; one with no content is the empty panel. The host
// listens to its signals.
class FilterOptionsWidget : public QWidget {
  Q_OBJECT

 public:
  explicit FilterOptionsWidget(QWidget* parent = nullptr);

 signals:
  // Process the current page again.
  void reloadRequested();
  void invalidateThumbnail(const PageId& pageId);
  void invalidateThumbnail(const PageInfo& pageInfo);
  void invalidateAllThumbnails();
  void goToPage(const PageId& pageId);
};
