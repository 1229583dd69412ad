#include "output/Filter.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/OutputFileNamer.h"
#include "core/ThumbnailPixmapCache.h"
#include "output/Task.h"

namespace output {

std::shared_ptr<Task> Filter::createTask(const PageId& pageId,
                                         std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                         const OutputFileNamer& outputFileNamer,
                                         bool batchProcessing, bool debug) {
  return std::make_shared<Task>(std::static_pointer_cast<Filter>(shared_from_this()), settings(),
                                std::move(thumbnailCache), pageId, outputFileNamer, batchProcessing,
                                debug);
}

}  // namespace output
