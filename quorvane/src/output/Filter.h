#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "output/Settings.h"

class OutputFileNamer;
class ThumbnailPixmapCache;

namespace output {

class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(output::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor)
      : PageParamsStageFilter("output", pageSelectionAccessor) {}

  QString name() const override { return tr("Output"); }
  int viewKind() const override { return PageView; }

  // The last task of a chain. Throws std::bad_weak_ptr unless the filter is owned by a shared
  // pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId,
                                   std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                   const OutputFileNamer& outputFileNamer, bool batchProcessing,
                                   bool debug);
};

}  // namespace output
