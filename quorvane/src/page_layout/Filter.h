#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "page_layout/Settings.h"

class ProjectPages;

namespace output {
class Task;
}

namespace page_layout {

class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_layout::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);

  QString name() const override { return tr("Margins"); }
  int viewKind() const override { return PageView; }

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<output::Task> next,
                                   bool batchProcessing, bool debug);

 private:
  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_layout
