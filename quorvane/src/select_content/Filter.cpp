#include "select_content/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "page_layout/Task.h"
#include "select_content/Task.h"

namespace select_content {

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<page_layout::Task> next,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(next), pageId, batchProcessing, debug);
}

}  // namespace select_content
