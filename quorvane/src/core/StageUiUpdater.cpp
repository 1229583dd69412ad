/*
 * Carries a stage's finished page from the thread that processed it to the user interface. The
 * constructors prepare the images, all ending in the one that takes a ready reduced copy, and
 * updateUI later hands the results to the host. A batch run skips the image work and gets only the
 * thumbnail refresh. A stage changes what is shown by overriding showOptionsPanel or
 * createImageView.
 */
#include "core/StageUiUpdater.h"

#include "core/AbstractFilter.h"
#include "core/FilterData.h"
#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "imaging/Transform.h"
#include "interaction/BasicImageView.h"

StageUiUpdater::StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                               const QImage& pageImage, std::unique_ptr<DebugImages> debugImages,
                               bool batchProcessing)
    // Made here, on the worker thread, so the GUI thread only wraps it in a pixmap.
    : StageUiUpdater(std::move(filter), pageId, pageImage,
                     batchProcessing ? QImage() : ImageViewBase::createDownscaledImage(pageImage),
                     std::move(debugImages), batchProcessing) {}

StageUiUpdater::StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                               const QImage& pageImage, const QImage& downscaledImage,
                               std::unique_ptr<DebugImages> debugImages, bool batchProcessing)
    : m_filter(std::move(filter)),
      m_pageId(pageId),
      m_pageImage(pageImage),
      m_downscaledImage(downscaledImage),
      m_debugImages(std::move(debugImages)),
      m_batchProcessing(batchProcessing) {}

// Goes through the first constructor, so outside a batch both the rendering and the reduced copy
// are made during construction.
StageUiUpdater::StageUiUpdater(std::shared_ptr<AbstractFilter> filter, const PageId& pageId,
                               const FilterData& data, std::unique_ptr<DebugImages> debugImages,
                               bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, batchProcessing ? QImage() : renderPage(data),
                     std::move(debugImages), batchProcessing) {}

StageUiUpdater::~StageUiUpdater() = default;

void StageUiUpdater::updateUI(FilterUiInterface* ui) {
  // Comes before the batch check because the thumbnail is stale after a batch run too.
  ui->invalidateThumbnail(m_pageId);
  if (m_batchProcessing) {
    return;
  }
  showOptionsPanel(ui);
  // The host takes over the view, but the debug images stay owned by this object and are passed as
  // a plain pointer, which may be null.
  ui->showImageView(createImageView(), FilterUiInterface::TRANSFER_OWNERSHIP, m_debugImages.get(),
                    false);
}

QWidget* StageUiUpdater::createImageView() {
  return new BasicImageView(m_pageImage, m_downscaledImage);
}

void StageUiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}

QImage StageUiUpdater::renderPage(const FilterData& data) {
  const QRect area = data.xform().resultingRect().toRect();
  // Rounding to whole pixels can leave nothing: an area 0.3 wide at x = 0 becomes 0 wide and gives
  // a null image.
  if (area.isEmpty()) {
    return QImage();
  }
  return imageproc::transform(data.origImage(), data.xform().transform(), area,
                              imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
}
