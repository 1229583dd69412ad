#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "select_content/Settings.h"

namespace page_layout {
class Task;
}

namespace select_content {

class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(select_content::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor)
      : PageParamsStageFilter("select-content", pageSelectionAccessor) {}

  QString name() const override { return tr("Select Content"); }
  int viewKind() const override { return PageView; }

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<page_layout::Task> next,
                                   bool batchProcessing, bool debug);
};

}  // namespace select_content
