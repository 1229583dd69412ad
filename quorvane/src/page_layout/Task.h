#pragma once

#include <QRectF>
#include <memory>

#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/ImageTransformation.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"
#include "imaging/BinaryContentImage.h"

class TaskStatus;

namespace output {
class Task;
}

namespace page_layout {

class Filter;
class Settings;

// The margins step of a page chain: records the content stage's boxes, grows the content box
// by the hard margins and then to the size all aligned pages share, and hands that polygon on
// as the page's crop area.
class Task : private StageTask<Filter, Settings, output::Task> {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId, const FilterData& data,
              const imageproc::BinaryContentImage& contentImage, const QRectF& adaptedContentRect,
              const QRectF& outerRect, bool aggregateSizeChanged, bool batchProcessing);

    void updateUI(FilterUiInterface* ui) override;

    // The content box the layout was made around, never empty.
    const QRectF& adaptedContentRect() const { return m_adaptedContentRect; }
    // The bounding box of the page polygon, in the coordinates the margins stage received.
    const QRectF& outerRect() const { return m_outerRect; }
    bool aggregateSizeChanged() const { return m_aggregateSizeChanged; }

   protected:
    void showOptionsPanel(FilterUiInterface* ui) override;
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_marginsFilter;
    ImageTransformation m_xform;
    imageproc::BinaryContentImage m_contentImage;
    QRectF m_adaptedContentRect;
    QRectF m_outerRect;
    bool m_aggregateSizeChanged;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<output::Task> next, const PageId& pageId, bool batchProcessing, bool debug);
  ~Task();

  // The page box first, the content box second, in the page's transformed pixels.
  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data,
                            const QRectF& pageRect, const QRectF& contentRect);
};

}  // namespace page_layout
