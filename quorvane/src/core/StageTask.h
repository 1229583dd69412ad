#pragma once

#include <memory>

#include "core/DebugImages.h"
#include "core/PageId.h"

// What every step of a page chain holds: its stage's filter and settings, the next stage's
// step (none when the chain ends here), debug images (only when asked for), the page, and
// whether it runs in a batch.
template <typename Filter, typename Settings, typename Next>
class StageTask {
 protected:
  StageTask(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
            std::shared_ptr<Next> next, const PageId& pageId, bool batchProcessing, bool debug)
      : m_filter(std::move(filter)),
        m_settings(std::move(settings)),
        m_next(std::move(next)),
        m_debugImages(debug ? std::make_unique<DebugImagesImpl>() : nullptr),
        m_pageId(pageId),
        m_batchProcessing(batchProcessing) {}
  ~StageTask() = default;

  std::shared_ptr<Filter> m_filter;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<Next> m_next;
  std::unique_ptr<DebugImages> m_debugImages;
  PageId m_pageId;
  bool m_batchProcessing;
};
