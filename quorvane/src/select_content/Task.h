/*
 * Declares the content step's task and the updater it returns when no stage follows. StageTask is
 * inherited privately, so callers can only construct the task and run process(), which calls
 * findBoxes() when a box is out of date. The updater keeps its own copies of the transform, the
 * content image and the boxes, because it is used after process() has returned.
 */
#pragma once

#include <memory>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/ImageTransformation.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"
#include "imaging/BinaryContentImage.h"
#include "select_content/OptionsWidget.h"

class TaskStatus;

namespace page_layout {
class Task;
}

namespace select_content {

class Filter;
class Settings;
struct Params;

// The content step of a page chain: keeps the stored boxes while what they were found for
// holds, else finds the page box and the content box by the page's detection modes.
class Task : private StageTask<Filter, Settings, page_layout::Task> {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
              std::unique_ptr<DebugImages> debugImages, const FilterData& data,
              const imageproc::BinaryContentImage& contentImage,
              const OptionsWidget::UiData& uiData, bool batchProcessing);

    const QRectF& pageRect() const { return m_uiData.pageRect; }
    const QRectF& contentRect() const { return m_uiData.contentRect; }

   protected:
    void showOptionsPanel(FilterUiInterface* ui) override;
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_contentFilter;
    ImageTransformation m_xform;
    imageproc::BinaryContentImage m_contentImage;
    // pageRect() and contentRect() return references into this member, so they last only as long
    // as the updater.
    OptionsWidget::UiData m_uiData;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<page_layout::Task> next, const PageId& pageId, bool batchProcessing,
       bool debug);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

 private:
  // Updates the boxes and the content size in params, and the caller stores them. A changed page
  // box can force a new content box even when contentChanged is false.
  void findBoxes(const TaskStatus& status, const FilterData& data, Params& params, bool pageChanged,
                 bool contentChanged);
};

}  // namespace select_content
