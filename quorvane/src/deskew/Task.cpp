/*
 * Finds the skew of a page, or keeps the stored angle, and hands the page turned by it to the next
 * stage or to the user interface. process settles the image settings first, since the threshold
 * used for measuring comes from them, and then chooses between reuse and measuring. Measuring
 * binarizes the page area, brings it upright, removes large black areas and asks the skew finder
 * for an angle. Cancellation is checked between the steps and leaves by exception.
 */
#include "deskew/Task.h"

#include <cmath>

#include "core/ApplicationSettings.h"
#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/ImageView.h"
#include "deskew/Settings.h"
#include "imaging/BlackOnWhiteEstimator.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/Morphology.h"
#include "imaging/OrthogonalRotation.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/RasterOp.h"
#include "imaging/ReduceThreshold.h"
#include "imaging/SeedFill.h"
#include "imaging/SkewFinder.h"
#include "imaging/UpscaleIntegerTimes.h"
#include "select_content/Task.h"

namespace deskew {

using imageproc::BinaryImage;

namespace {

// A length given at 150 dpi, at `dpi`.
int scaledFrom150(int length, int dpi) {
  // Adding half the divisor rounds to the nearest: 14 at 100 dpi is 1475 / 150 = 9. The minimum of
  // 1 keeps the brick from having an empty side.
  const int scaled = (length * dpi + 75) / 150;
  return scaled < 1 ? 1 : scaled;
}

}  // namespace

// The base is initialized first and gets a copy of the pointer, which may be moved into
// m_deskewFilter only afterwards. A batch run passes a null image.
Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           std::unique_ptr<DebugImages> debugImages, const FilterData& data,
                           const OptionsWidget::UiData& uiData, bool batchProcessing)
    : StageUiUpdater(filter, pageId, batchProcessing ? QImage() : data.origImage(),
                     std::move(debugImages), batchProcessing),
      m_deskewFilter(std::move(filter)),
      m_xform(data.xform()),
      m_uiData(uiData) {}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_deskewFilter->optionsWidget()->postUpdateUI(m_uiData);
  ui->showOptionsPanel(m_deskewFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

QWidget* Task::UiUpdater::createImageView() {
  auto* view = new ImageView(pageImage(), downscaledImage(), m_xform);
  OptionsWidget* panel = m_deskewFilter->optionsWidget();
  // View and panel are linked both ways without a loop, since neither slot emits the signal the
  // other listens to. Qt drops the links when the view is destroyed, while the panel lives on with
  // the filter.
  QObject::connect(view, &ImageView::manualDeskewAngleSet, panel,
                   &OptionsWidget::manualDeskewAngleSetExternally);
  QObject::connect(panel, &OptionsWidget::manualDeskewAngleSet, view,
                   &ImageView::manualDeskewAngleSetExternally);
  return view;
}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ImageSettings> imageSettings, std::shared_ptr<select_content::Task> next,
           const PageId& pageId, bool batchProcessing, bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug),
      m_imageSettings(std::move(imageSettings)) {}

Task::~Task() = default;

ImageSettings::PageParams Task::settleImageParams(const TaskStatus& status, const FilterData& data,
                                                  bool dependenciesChanged) {
  if (!dependenciesChanged) {
    if (const auto stored = m_imageSettings->getPageParams(m_pageId)) {
      return *stored;
    }
  }
  const QImage& gray = data.grayImage().toQImage();
  // The mask is black over the page and white elsewhere, so that the surroundings of the page do
  // not influence the threshold.
  BinaryImage mask(gray.size(), imageproc::BLACK);
  imageproc::PolygonRasterizer::fillExcept(mask, imageproc::WHITE,
                                           data.xform().resultingPreCropArea(), Qt::WindingFill);
  bool blackOnWhite = true;
  if (ApplicationSettings::getInstance().isBlackOnWhiteDetectionEnabled()) {
    blackOnWhite = imageproc::BlackOnWhiteEstimator::isBlackOnWhite(gray, data.xform(), status,
                                                                    m_debugImages.get());
  }
  const ImageSettings::PageParams params(
      imageproc::BinaryThreshold::otsuThreshold(imageproc::GrayscaleHistogram(gray, mask)),
      blackOnWhite);
  m_imageSettings->setPageParams(m_pageId, params);
  return params;
}

std::optional<double> Task::measureSkew(const TaskStatus& status, const FilterData& data) {
  const ImageTransformation& xform = data.xform();
  // The page rectangle is carried back into image coordinates and clipped to the image, because
  // the gray image is cut before it is rotated.
  const QRect area = xform.inverseTransform()
                         .map(QPolygonF(xform.resultingRect()))
                         .boundingRect()
                         .toRect()
                         .intersected(data.origImage().rect());
  status.throwIfCancelled();
  if (area.isEmpty()) {
    return std::nullopt;
  }
  const int degrees = xform.preRotation().toDegrees();
  BinaryImage bw = imageproc::orthogonalRotation(
      BinaryImage(data.grayForDarkInk().toQImage(), area,
                  imageproc::BinaryThreshold(data.thresholdForDarkInk())),
      degrees);
  if (m_debugImages) m_debugImages->add(bw, "bw_rotated");

  Dpi dpi(DotsPerMeter(data.origImage()));
  if (dpi.horizontal() < 2 || dpi.vertical() < 2) {
    dpi = Dpi();
  } else if (degrees == 90 || degrees == 270) {
    // A quarter turn swaps the axes, so an image of 300 by 200 dpi turned by 90 degrees counts as
    // 200 by 300 from here on.
    dpi = Dpi(dpi.vertical(), dpi.horizontal());
  }
  cleanup(status, bw, dpi);
  if (m_debugImages) m_debugImages->add(bw, "after_cleanup");
  status.throwIfCancelled();

  imageproc::SkewFinder finder;
  if (dpi.horizontal() >= 2) {
    // The cast matters: 200 / 300 in integers would be 0, not 0.67.
    finder.setResolutionRatio(double(dpi.horizontal()) / dpi.vertical());
  }
  return levellingAngle(finder.findSkew(bw));
}

double Task::levellingAngle(const imageproc::Skew& skew) {
  // The page is turned against its skew: a confident 1.5 gives -1.5. A doubtful result gives 0,
  // which process then reuses as long as the dependencies still match.
  return skew.confidence() >= imageproc::Skew::goodConfidence ? -skew.angle() : 0.0;
}

void Task::cleanup(const TaskStatus& status, BinaryImage& image, const Dpi& dpi) {
  imageproc::ReduceThreshold reductor(image);
  int horizontal = dpi.horizontal();
  int vertical = dpi.vertical();
  // The search for large areas runs on a reduced image: 600 dpi is halved to 300 and then 150,
  // where the brick is 200 by 14, while 400 ends at 100 with a brick of 133 by 9.
  while (horizontal >= 200 && vertical >= 200) {
    reductor.reduce(2);
    horizontal /= 2;
    vertical /= 2;
  }
  status.throwIfCancelled();
  const QSize brick(scaledFrom150(200, horizontal), scaledFrom150(14, vertical));
  const BinaryImage opened = imageproc::openBrick(reductor.image(), brick, imageproc::BLACK);
  status.throwIfCancelled();
  const BinaryImage seed = imageproc::upscaleIntegerTimes(opened, image.size(), imageproc::WHITE);
  status.throwIfCancelled();
  // The opened areas, those able to hold the brick, are only seeds: the fill spreads them over
  // whole connected black shapes of the full-size image, which the last step clears. Letters
  // touching such a shape go with it.
  const BinaryImage garbage = imageproc::seedFill(seed, image, imageproc::EightConnected);
  status.throwIfCancelled();
  using imageproc::RopAnd, imageproc::RopComplement, imageproc::RopDst, imageproc::RopSrc;
  imageproc::rasterOp<RopAnd<RopDst, RopComplement<RopSrc>>>(image, garbage);
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data) {
  status.throwIfCancelled();
  const Dependencies current(data.xform().preCropArea(), data.xform().preRotation());
  const std::optional<Params> stored = m_settings->getPageParams(m_pageId);
  const bool dependenciesChanged = !stored || !stored->dependencies.matches(current);
  const FilterData page(data, settleImageParams(status, data, dependenciesChanged));

  // An automatic angle is measured again unless it was zero for the same outline; the user's
  // angle always stays, following the page's present outline.
  double angle = 0;
  const bool reuse = stored && (stored->mode == AutoManualMode::MODE_MANUAL ||
                                (!dependenciesChanged && stored->angleDegrees == 0.0));
  if (reuse) {
    angle = stored->angleDegrees;
    // Storing again refreshes the dependencies, so a manual angle on a changed outline counts as
    // unchanged next time and its image settings are reused.
    m_settings->setPageParams(m_pageId, Params{angle, current, stored->mode});
  } else {
    // A page lying wholly outside its image has nothing to measure and stores nothing.
    if (const std::optional<double> measured = measureSkew(status, page)) {
      angle = *measured;
      // Stored before the cancellation check, so a finished measurement survives a cancelled task.
      m_settings->setPageParams(m_pageId, Params{angle, current, AutoManualMode::MODE_AUTO});
      status.throwIfCancelled();
    }
  }

  ImageTransformation xform = page.xform();
  xform.setSkewAngle(angle);
  if (!m_next) {
    const OptionsWidget::UiData uiData{angle, current,
                                       reuse ? stored->mode : AutoManualMode::MODE_AUTO};
    return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages),
                                       FilterData(page, xform), uiData, m_batchProcessing);
  }
  return m_next->process(status, FilterData(page, xform));
}

}  // namespace deskew
