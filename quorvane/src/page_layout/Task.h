#pragma once

#include <QRectF>
#include <memory>

#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"

class TaskStatus;

namespace output {
class Task;
}

namespace page_layout {

class Filter;
class Settings;

// The margins step of a page chain: grows the content box by the hard margins and then to the
// size all aligned pages share, and hands that box on as the page's content area.
class Task : private StageTask<Filter, Settings, output::Task> {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId, const FilterData& data,
              const QRectF& outerRect, bool batchProcessing);

    // The final page box, in the coordinates the margins stage received.
    const QRectF& outerRect() const { return m_outerRect; }

   private:
    QRectF m_outerRect;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<output::Task> next, const PageId& pageId, bool batchProcessing, bool debug);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data,
                            const QRectF& pageRect, const QRectF& contentRect);

 private:
  QRectF outerRect(const FilterData& data, const QRectF& pageRect, const QRectF& contentRect);
};

}  // namespace page_layout
