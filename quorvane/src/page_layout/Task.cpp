/*
 * Turns the page box and content box of one page into its final page polygon, then either passes
 * that polygon to the next task as the crop area or, at the end of the chain, packs its bounds
 * into a UiUpdater. The shared Settings tie the pages together: a run stores this page's content
 * size there and gets back the aggregate size before and after the change. If the two differ, the
 * updater invalidates all thumbnails. The updater also builds the image view and wires it to the
 * options panel, so that a margin edit in one reaches the other.
 */
#include "page_layout/Task.h"

#include "core/FilterUiInterface.h"
#include "core/TaskStatus.h"
#include "output/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/ImageView.h"
#include "page_layout/MarginsGeometry.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"

namespace page_layout {

// The base is built first and takes a copy of the filter pointer; only then is the argument moved
// into m_marginsFilter. In a batch the base gets a null image in place of the original.
Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           const FilterData& data,
                           const imageproc::BinaryContentImage& contentImage,
                           const QRectF& adaptedContentRect, const QRectF& outerRect,
                           bool aggregateSizeChanged, bool batchProcessing)
    : StageUiUpdater(filter, pageId, batchProcessing ? QImage() : data.origImage(), nullptr,
                     batchProcessing),
      m_marginsFilter(std::move(filter)),
      m_xform(data.xform()),
      m_contentImage(contentImage),
      m_adaptedContentRect(adaptedContentRect),
      m_outerRect(outerRect),
      m_aggregateSizeChanged(aggregateSizeChanged) {}

void Task::UiUpdater::updateUI(FilterUiInterface* ui) {
  // A new aggregate size changes the layout of every aligned page.
  if (m_aggregateSizeChanged) ui->invalidateAllThumbnails();
  StageUiUpdater::updateUI(ui);
}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  m_marginsFilter->optionsWidget()->postUpdateUI();
  ui->showOptionsPanel(m_marginsFilter->optionsWidget(), FilterUiInterface::KEEP_OWNERSHIP);
}

// Margin edits run both ways between view and panel, while link, alignment and aggregate size
// changes run only from the panel to the view.
QWidget* Task::UiUpdater::createImageView() {
  OptionsWidget* panel = m_marginsFilter->optionsWidget();
  auto* view = new ImageView(m_marginsFilter->settings(), pageId(), pageImage(), downscaledImage(),
                             m_contentImage, m_xform, m_adaptedContentRect, *panel);
  QObject::connect(view, &ImageView::marginsSetLocally, panel,
                   &OptionsWidget::marginsSetExternally);
  QObject::connect(panel, &OptionsWidget::marginsSetLocally, view,
                   &ImageView::marginsSetExternally);
  QObject::connect(panel, &OptionsWidget::topBottomLinkToggled, view,
                   &ImageView::topBottomLinkToggled);
  QObject::connect(panel, &OptionsWidget::leftRightLinkToggled, view,
                   &ImageView::leftRightLinkToggled);
  QObject::connect(panel, &OptionsWidget::alignmentChanged, view, &ImageView::alignmentChanged);
  QObject::connect(panel, &OptionsWidget::aggregateHardSizeChanged, view,
                   &ImageView::aggregateHardSizeChanged);
  // The name is overloaded, so qOverload picks the version that takes a PageId.
  QObject::connect(view, &ImageView::invalidateThumbnail, panel,
                   qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail));
  QObject::connect(view, &ImageView::invalidateAllThumbnails, panel,
                   &FilterOptionsWidget::invalidateAllThumbnails);
  return view;
}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<output::Task> next, const PageId& pageId, bool batchProcessing,
           bool debug)
    : StageTask(std::move(filter), std::move(settings), std::move(next), pageId, batchProcessing,
                debug) {}

Task::~Task() = default;

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QRectF& pageRect, const QRectF& contentRect) {
  status.throwIfCancelled();
  const ImageTransformation& xform = data.xform();
  const QSizeF contentSizeMM = rectSizeMM(xform, contentRect);
  // Automatic margins have to be in the settings before the update below, which returns the
  // parameters the page polygon is built from.
  if (m_settings->isPageAutoMarginsEnabled(m_pageId)) {
    m_settings->setHardMarginsMM(m_pageId, autoMarginsMM(xform, pageRect, contentRect));
  }
  QSizeF aggregateBefore;
  QSizeF aggregateAfter;
  const Params params = m_settings->updateContentSizeAndGetParams(
      m_pageId, pageRect, contentRect, contentSizeMM, &aggregateBefore, &aggregateAfter);
  const QRectF adaptedRect = adaptContentRect(xform, contentRect);
  // The page rectangle is worked out in source image coordinates, so the content box goes back
  // through the inverse transform and the finished page comes forward again.
  const QPolygonF contentPolygonPhys = xform.inverseTransform().map(QPolygonF(adaptedRect));
  const QPolygonF pagePolygon = shiftToRoundedOrigin(
      xform.transform().map(pageRectPhys(xform, contentPolygonPhys, params, aggregateAfter)));

  if (!m_next) {
    // The view looks for content around a double click; a batch shows no view.
    const imageproc::BinaryContentImage contentImage =
        m_batchProcessing
            ? imageproc::BinaryContentImage()
            : imageproc::BinaryContentImage(data.grayForDarkInk().toQImage(), xform, status);
    return std::make_shared<UiUpdater>(m_filter, m_pageId, data, contentImage, adaptedRect,
                                       pagePolygon.boundingRect(),
                                       aggregateBefore != aggregateAfter, m_batchProcessing);
  }
  // Only this copy gets the crop area; the content polygon handed on beside it stays in source
  // image coordinates.
  ImageTransformation cropped = xform;
  cropped.setContentArea(pagePolygon);
  return m_next->process(status, FilterData(data, cropped), contentPolygonPhys);
}

}  // namespace page_layout
