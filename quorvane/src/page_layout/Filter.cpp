#include "page_layout/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "output/Task.h"
#include "page_layout/Task.h"

namespace page_layout {

Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : PageParamsStageFilter("page-layout", pageSelectionAccessor), m_pages(std::move(pages)) {}

std::shared_ptr<Task> Filter::createTask(const PageId& pageId, std::shared_ptr<output::Task> next,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(next), pageId, batchProcessing, debug);
}

}  // namespace page_layout
