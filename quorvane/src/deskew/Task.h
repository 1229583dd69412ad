#pragma once

#include <memory>
#include <optional>

#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/PageId.h"
#include "core/StageTask.h"
#include "core/StageUiUpdater.h"
#include "deskew/OptionsWidget.h"

class ImageSettings;
class TaskStatus;

namespace imageproc {
class BinaryImage;
class Skew;
}  // namespace imageproc

namespace select_content {
class Task;
}

namespace deskew {

class Filter;
class Settings;

// The deskew step of a page chain: the page's skew angle, reused while the page's outline and
// turn stay, else measured (automatic mode), becomes the page's post-rotation.
class Task : private StageTask<Filter, Settings, select_content::Task> {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
              std::unique_ptr<DebugImages> debugImages, const FilterData& data,
              const OptionsWidget::UiData& uiData, bool batchProcessing);

    double angleDegrees() const { return m_uiData.effectiveAngleDegrees; }

   protected:
    void showOptionsPanel(FilterUiInterface* ui) override;
    // The source image turned by the angle, kept in step with the panel.
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_deskewFilter;
    ImageTransformation m_xform;
    OptionsWidget::UiData m_uiData;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ImageSettings> imageSettings, std::shared_ptr<select_content::Task> next,
       const PageId& pageId, bool batchProcessing, bool debug);
  ~Task();

  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data);

  // The post-rotation that levels a found skew; none for a skew found with too little
  // confidence to trust.
  static double levellingAngle(const imageproc::Skew& skew);

  // Removes long horizontal dark bands (shadows, rules) that would mislead the skew search.
  static void cleanup(const TaskStatus& status, imageproc::BinaryImage& image, const Dpi& dpi);

 private:
  ImageSettings::PageParams settleImageParams(const TaskStatus& status, const FilterData& data,
                                              bool dependenciesChanged);
  std::optional<double> measureSkew(const TaskStatus& status, const FilterData& data);

  std::shared_ptr<ImageSettings> m_imageSettings;
};

}  // namespace deskew
