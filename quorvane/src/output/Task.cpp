/*
 * Produces one page's output and prepares what the user interface shows of it. The run reads the
 * page's settings, compares them and the files on disk with the record of the last run, and loads
 * the old output if they agree; otherwise it renders, writes the files and records them anew.
 * Outside a batch it also prepares reduced copies and despeckling data, so that the updater's
 * later work on the GUI thread stays light. The record ties the runs together: it must describe
 * the settings as rendering left them, or the next run won't recognise its own output.
 */
#include "output/Task.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <future>
#include <stdexcept>

#include "core/ErrorWidget.h"
#include "core/FilterUiInterface.h"
#include "core/ImageLoader.h"
#include "core/TaskStatus.h"
#include "core/ThumbnailPixmapCache.h"
#include "core/TiffWriter.h"
#include "imaging/BinaryThreshold.h"
#include "interaction/ImageViewBase.h"
#include "output/DespeckleView.h"
#include "output/DewarpingView.h"
#include "output/FillZoneEditor.h"
#include "output/FillZoneMappers.h"
#include "output/Filter.h"
#include "output/ImageView.h"
#include "output/OptionsWidget.h"
#include "output/OutputGeometry.h"
#include "output/OutputImage.h"
#include "output/OutputImageBuilder.h"
#include "output/OutputProcessor.h"
#include "output/PageOutputFiles.h"
#include "output/PictureZoneEditor.h"
#include "output/RenderFlags.h"
#include "output/Settings.h"
#include "output/TabbedImageView.h"
#include "output/ZoneSetComparison.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::BinaryThreshold;

namespace {

// A stored 1-bit companion file; null when it is missing or unreadable.
BinaryImage loadMask(const QString& path) {
  const QImage image = loadImage(path, 0);
  return image.isNull() ? BinaryImage() : BinaryImage(image, BinaryThreshold(128));
}

// Describes the file as it is on disk now, so for an output it has to be called after the write.
OutputFileParams recordOf(const QString& path) { return OutputFileParams(QFileInfo(path)); }

}  // namespace

// The base class is initialised first and takes a copy of `filter` and the reduced output from
// `views`; only then are both moved into the members.
Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
                           const PageId& pageId, std::unique_ptr<DebugImages> debugImages,
                           const QImage& outputImage, const QString& outputFilePath, Views views,
                           bool batchProcessing)
    : StageUiUpdater(filter, pageId, outputImage, views.downscaledOutput, std::move(debugImages),
                     batchProcessing),
      m_filter(std::move(filter)),
      m_settings(std::move(settings)),
      m_outputFilePath(outputFilePath),
      m_views(std::move(views)) {}

void Task::UiUpdater::showOptionsPanel(FilterUiInterface* ui) {
  OptionsWidget* panel = m_filter->optionsWidget();
  panel->refreshAfterProcessing();
  // The panel belongs to the filter and serves page after page, so the interface must not delete
  // it.
  ui->showOptionsPanel(panel, FilterUiInterface::KEEP_OWNERSHIP);
}

// Builds the tabs and notes where the page lies in each. Tabs that show the rendered image use the
// output rectangle, those that show the source use the bounding box of the pre-crop area. Tabs
// with only a message get no rectangle, which keeps them out of the position syncing.
QWidget* Task::UiUpdater::createImageView() {
  const auto tr = [](const char* text) {
    return QCoreApplication::translate("output::Task::UiUpdater", text);
  };
  OptionsWidget* panel = m_filter->optionsWidget();
  const QRectF outputRect = m_views.xform.resultingRect();
  auto rects = std::make_unique<QHash<ImageViewTab, QRectF>>();
  auto* tabs = new TabbedImageView;
  tabs->setDocumentMode(true);
  tabs->setTabPosition(QTabWidget::East);

  tabs->addTab(new ImageView(pageImage(), downscaledImage()), tr("Output"), TabOutput);
  rects->insert(TabOutput, outputRect);
  // process() asks for an automask only for mixed output, so a null one stands for the other modes
  // here.
  if (m_views.automask.isNull()) {
    tabs->addTab(new ErrorWidget(tr("Picture zones are only available in Mixed mode.")),
                 tr("Picture Zones"), TabPictureZones);
  } else {
    auto* pictureZones = new PictureZoneEditor(
        m_views.originalImage, m_views.downscaledOriginal, m_views.automask,
        m_views.xform.transform(), m_views.xform.resultingPreCropArea(), pageId(), m_settings);
    QObject::connect(pictureZones, &PictureZoneEditor::invalidateThumbnail, panel,
                     qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail));
    tabs->addTab(pictureZones, tr("Picture Zones"), TabPictureZones);
    rects->insert(TabPictureZones, m_views.xform.resultingPreCropArea().boundingRect());
  }
  // Fill zones are drawn on the output image, so the editor needs the mapping in both directions.
  const FillZoneMappers mappers =
      FillZoneMappers::forPage(m_views.params, m_views.xform, m_views.contentRect);
  auto* fillZones = new FillZoneEditor(pageImage(), downscaledImage(), mappers.originalToOutput,
                                       mappers.outputToOriginal, pageId(), m_settings);
  QObject::connect(fillZones, &FillZoneEditor::invalidateThumbnail, panel,
                   qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail));
  tabs->addTab(fillZones, tr("Fill Zones"), TabFillZones);
  rects->insert(TabFillZones, outputRect);
  const Params& params = m_views.params;
  // The depth is read from the panel at this moment, while the other values come from the finished
  // run. From here on panel and view inform each other: depth changes go to the view, model
  // changes come back.
  auto* dewarping = new DewarpingView(
      m_views.originalImage, m_views.downscaledOriginal, m_views.xform.transform(),
      m_views.xform.resultingPreCropArea(), QRectF(m_views.contentRect), pageId(),
      params.dewarpingOptions, params.distortionModel, panel->currentDepthPerception());
  QObject::connect(panel, &OptionsWidget::depthPerceptionChanged, dewarping,
                   &DewarpingView::depthPerceptionChanged);
  QObject::connect(dewarping, &DewarpingView::distortionModelChanged, panel,
                   &OptionsWidget::distortionModelChanged);
  tabs->addTab(dewarping, tr("Dewarping"), TabDewarping);
  rects->insert(TabDewarping, m_views.xform.resultingPreCropArea().boundingRect());
  // Only this mode gets the message. With despeckling at level 0 the view is still built, from a
  // null speckles mask.
  if (params.colorParams.colorMode == ColorParams::ColorOrGray) {
    tabs->addTab(new ErrorWidget(tr("Despeckling can't be done in Color / Grayscale mode.")),
                 tr("Despeckling"), TabDespeckling);
  } else {
    auto* despeckle =
        new DespeckleView(m_views.despeckleSnapshot, m_views.despeckleVisualization, m_views.debug);
    QObject::connect(panel, &OptionsWidget::despeckleLevelChanged, despeckle,
                     &DespeckleView::despeckleLevelChanged);
    tabs->addTab(despeckle, tr("Despeckling"), TabDespeckling);
    rects->insert(TabDespeckling, outputRect);
  }
  // Comes before the rectangles are set and the signal is connected, so opening the remembered tab
  // neither moves a view nor reports a tab change back to the panel.
  tabs->setCurrentTab(panel->currentTab());
  tabs->setImageRectMap(std::move(rects));
  QObject::connect(tabs, &TabbedImageView::tabChanged, panel, &OptionsWidget::tabChanged);
  return tabs;
}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ThumbnailPixmapCache> thumbnailCache, const PageId& pageId,
           const OutputFileNamer& outputFileNamer, ImageViewTab lastTab, bool batchProcessing,
           bool debug)
    : m_filter(std::move(filter)),
      m_settings(std::move(settings)),
      m_thumbnailCache(std::move(thumbnailCache)),
      m_pageId(pageId),
      m_outputFileNamer(outputFileNamer),
      m_debugImages(debug ? std::make_unique<DebugImagesImpl>() : nullptr),
      m_lastTab(lastTab),
      m_batchProcessing(batchProcessing) {}

Task::~Task() = default;

// Loads the last run's result if it still holds, and otherwise returns empty images, which
// process() takes as the order to render. Settings and zones are compared first, then the source
// and output files, and last the loaded pixels. Each mismatch ends the attempt, so nothing is half
// reused.
Task::PageImages Task::reusableOutput(const PageOutputFiles& files, const RenderFlags& flags,
                                      const OutputImageParams& candidate,
                                      const ZoneSet& pictureZones, const ZoneSet& fillZones,
                                      bool needAutomask, bool needSpeckles) const {
  const std::unique_ptr<OutputParams> stored = m_settings->getOutputParams(m_pageId);
  if (!stored || !stored->outputImageParams().matches(candidate) ||
      !pictureZonesEqual(stored->pictureZones(), pictureZones) ||
      !fillZonesEqual(stored->fillZones(), fillZones) ||
      !stored->sourceFileParams().matches(recordOf(m_pageId.imageId().filePath()))) {
    return {};
  }
  if (flags.splitOutput()) {
    if (!PageOutputFiles::matches(files.foreground, stored->foregroundFileParams()) ||
        !PageOutputFiles::matches(files.background, stored->backgroundFileParams()) ||
        (flags.originalBackground() &&
         !PageOutputFiles::matches(files.originalBackground,
                                   stored->originalBackgroundFileParams()))) {
      return {};
    }
  } else if (!PageOutputFiles::matches(files.output, stored->outputFileParams())) {
    return {};
  }
  // The masks matter only to the views. A batch run passes false for both and can reuse a page
  // whose masks are gone.
  if ((needAutomask && !PageOutputFiles::matches(files.automask, stored->automaskFileParams())) ||
      (needSpeckles && !PageOutputFiles::matches(files.speckles, stored->specklesFileParams()))) {
    return {};
  }

  PageImages images;
  images.image = loadImage(files.output, 0);
  if (images.image.isNull() && flags.splitOutput()) {
    // Without the combined file the page is put together from its layers; a layer that will
    // not open is rendered again with the rest.
    OutputImageBuilder builder;
    const QImage foreground = loadImage(files.foreground, 0);
    const QImage background = loadImage(files.background, 0);
    if (foreground.isNull() || background.isNull()) return {};
    builder.setForegroundImage(foreground).setBackgroundImage(background);
    if (flags.originalBackground()) {
      const QImage original = loadImage(files.originalBackground, 0);
      if (original.isNull()) return {};
      builder.setOriginalBackgroundImage(original);
    }
    images.image = builder.build()->toImage();
  }
  if (images.image.isNull()) return {};
  if (needAutomask) {
    images.automask = loadMask(files.automask);
    // A mask is laid over the image pixel by pixel, so one of another size is as useless as a
    // missing one.
    if (images.automask.isNull() || images.automask.size() != images.image.size()) return {};
  }
  if (needSpeckles) {
    images.speckles = loadMask(files.speckles);
    if (images.speckles.isNull() || images.speckles.size() != images.image.size()) return {};
  }
  return images;
}

// Has to run before the candidate parameters are built, since these include the processing params
// it may change. Without a record there is nothing to compare and the flag stays.
void Task::searchPicturesAgainOnShapeChange(const Params& params) {
  const std::unique_ptr<OutputParams> stored = m_settings->getOutputParams(m_pageId);
  if (stored && !(stored->outputImageParams().pictureShapeOptions() == params.pictureShapeOptions))
    m_settings->setAutoZonesFound(m_pageId, false);
}

// An image is output either as one page or as two halves. After a change of layout the files of
// the former one would linger: a Single page removes Left and Right, and either half removes
// Single.
void Task::removeOtherLayoutFiles() const {
  const ImageId& image = m_pageId.imageId();
  if (m_pageId.subPage() == PageId::Single) {
    QFile::remove(m_outputFileNamer.filePathFor(PageId(image, PageId::Left)));
    QFile::remove(m_outputFileNamer.filePathFor(PageId(image, PageId::Right)));
  } else {
    QFile::remove(m_outputFileNamer.filePathFor(PageId(image, PageId::Single)));
  }
}

// Writes the image, its layers and masks, deletes layer files the current flags don't call for,
// and updates the record and the thumbnail. A null mask that was asked for is filled in here, so
// `images` is complete for the views afterwards.
void Task::writeOutput(const PageOutputFiles& files, const RenderFlags& flags,
                       const OutputImageParams& imageParams, const OutputImage& rendered,
                       PageImages& images, bool wantAutomask, bool wantSpeckles,
                       const ZoneSet& pictureZones, const ZoneSet& fillZones) {
  // Every file is written beside its target and moved over it, so a failed write keeps the old
  // file; the first failure is reported once the rest is written.
  QString failed;
  // Keeps only the first failing path for the message; the return value lets a caller skip work
  // that depends on the file.
  const auto write = [&failed](const QString& path, const QImage& image) {
    if (!PageOutputFiles::makeFolderFor(path) || !TiffWriter::writeImage(path, image)) {
      if (failed.isEmpty()) failed = path;
      return false;
    }
    return true;
  };
  if (flags.splitOutput()) {
    // A page without content comes back unlayered: it is its own foreground and background.
    const auto* layers = dynamic_cast<const OutputImageWithForeground*>(&rendered);
    // The background is written only after its foreground, so a failure here leaves the old pair
    // together.
    if (write(files.foreground, layers ? layers->foregroundImage() : images.image)) {
      write(files.background, layers ? layers->backgroundImage() : images.image);
    }
    if (flags.originalBackground()) {
      const auto* original = dynamic_cast<const OutputImageWithOriginalBackground*>(&rendered);
      write(files.originalBackground,
            original ? original->originalBackgroundImage() : images.image);
    }
  }
  if (!flags.originalBackground()) QFile::remove(files.originalBackground);
  if (!flags.splitOutput()) {
    QFile::remove(files.foreground);
    QFile::remove(files.background);
  }
  // The other layout's files go only once this page's own output is written; until then they may
  // be the only output there is.
  if (write(files.output, images.image)) removeOtherLayoutFiles();
  // A page without content leaves the masks unmade: no speckles, and no pictures.
  if (wantSpeckles && images.speckles.isNull()) {
    // Blank masks are made and written rather than left out, because reusableOutput() turns down a
    // page whose wanted mask has no matching file, and an empty page would be rendered again on
    // each visit.
    images.speckles = BinaryImage(images.image.size(), imageproc::WHITE);
  }
  if (wantAutomask && images.automask.isNull()) {
    images.automask = BinaryImage(images.image.size(), imageproc::BLACK);
  }
  if (wantAutomask) write(files.automask, images.automask.toQImage());
  if (wantSpeckles) write(files.speckles, images.speckles.toQImage());

  if (!failed.isEmpty()) {
    // Some files may be new and others old now. Without a record the next run renders the page
    // again instead of trusting the mixture.
    m_settings->removeOutputParams(m_pageId);
  } else {
    // Files this run didn't call for get a default record, so a leftover on disk is never
    // described as part of the output.
    const auto recordIf = [](bool written, const QString& path) {
      return written ? recordOf(path) : OutputFileParams();
    };
    m_settings->setOutputParams(
        m_pageId,
        OutputParams(imageParams, recordOf(m_pageId.imageId().filePath()), recordOf(files.output),
                     recordIf(flags.splitOutput(), files.foreground),
                     recordIf(flags.splitOutput(), files.background),
                     recordIf(flags.originalBackground(), files.originalBackground),
                     recordIf(wantAutomask, files.automask), recordIf(wantSpeckles, files.speckles),
                     pictureZones, fillZones));
  }
  if (m_thumbnailCache) m_thumbnailCache->rewriteThumbnail(ImageId(files.output, 0), images.image);
  if (!failed.isEmpty()) {
    // Thrown last, after the record is dropped and the thumbnail is renewed.
    throw std::runtime_error("Cannot write the output file " + failed.toStdString());
  }
}

// Runs off the GUI thread and hands back an updater. Settings are read at the start; after a
// rendering only what the rendering itself may have changed is read again for the record. The
// debug images move into the result, so a second call on the same task would run without them.
FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QPolygonF& contentPolygonPhys) {
  status.throwIfCancelled();
  // The views' reduced copy of the source is made meanwhile on a thread of its own: it takes
  // as long as the output's, which this thread makes after loading or rendering the page.
  std::future<QImage> downscaledOriginal;
  if (!m_batchProcessing) {
    // The image is captured by value, so the thread has its own handle on it. A future from
    // std::async waits in its destructor, so leaving early by an exception, a cancellation for
    // instance, still waits for this copy to finish.
    downscaledOriginal = std::async(std::launch::async, [source = data.origImage()] {
      return ImageViewBase::createDownscaledImage(source);
    });
  }
  // One reading for the whole run: what the user changes meanwhile is for the next run.
  const Params params = m_settings->getParams(m_pageId);
  const RenderFlags flags(params.colorParams, params.splittingOptions);
  ImageTransformation xform = data.xform();
  // Must precede the geometry and the candidate, which both take the transformation at output
  // resolution.
  xform.scaleResultToDpi(params.dpi);
  const PageOutputFiles files(m_outputFileNamer, m_pageId);
  const bool wantAutomask = flags.mixedOutput();
  // Level 0 means no despeckling, and without binarizing there are no speckles to find, so no mask
  // is made or expected on disk.
  const bool wantSpeckles = params.despeckleLevel != 0 && flags.binarize();
  searchPicturesAgainOnShapeChange(params);
  const OutputGeometry geometry(xform, contentPolygonPhys);
  // Builds both the candidate before rendering and the record after it, so the two are made alike.
  // Only the model, the processing params and the polarity differ between the calls, being what a
  // rendering can settle.
  const auto imageParamsWith = [&](const dewarping::DistortionModel& model,
                                   const ProcessingParams& processingParams, bool blackOnWhite) {
    return OutputImageParams(geometry.outputSize(), geometry.contentRect(), xform, params.dpi,
                             params.colorParams, params.splittingOptions, params.dewarpingOptions,
                             model, params.depthPerception, params.despeckleLevel,
                             params.pictureShapeOptions, processingParams, blackOnWhite);
  };
  // Not const, unlike the fill zones: it goes through the rendering, and the record gets what it
  // holds afterwards.
  ZoneSet pictureZones = m_settings->pictureZonesForPage(m_pageId);
  const ZoneSet fillZones = m_settings->fillZonesForPage(m_pageId);

  PageImages images = reusableOutput(
      files, flags,
      imageParamsWith(params.distortionModel, m_settings->getProcessingParams(m_pageId),
                      params.blackOnWhite),
      pictureZones, fillZones, wantAutomask && !m_batchProcessing,
      wantSpeckles && !m_batchProcessing);
  if (images.image.isNull()) {
    const DewarpingOptions::Mode mode = params.dewarpingOptions.dewarpingMode();
    // Only manual dewarping starts from the stored model. The other modes start from an empty one,
    // so a model from an earlier run can't pass for one found now.
    dewarping::DistortionModel model =
        mode == DewarpingOptions::Manual ? params.distortionModel : dewarping::DistortionModel();
    const std::unique_ptr<OutputImage> rendered = renderOutputPage(
        geometry, status, data, pictureZones, fillZones, model, params.depthPerception.value(),
        wantAutomask ? &images.automask : nullptr, wantSpeckles ? &images.speckles : nullptr,
        m_debugImages.get(), m_pageId, params, m_settings);
    // The last check before files and record are touched; a run cancelled up to here leaves the
    // previous output as it was.
    status.throwIfCancelled();
    images.image = rendered->toImage();
    // The rendering may have settled the polarity, found picture zones and built a model.
    dewarping::DistortionModel recordedModel = params.distortionModel;
    // A model found here goes into the settings as well as the record. The next run builds its
    // candidate from the settings, so with the model in just one of them the comparison would fail
    // and the page be rendered again. If none was found, the record keeps the stored model for the
    // same reason.
    if ((mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal) && model.isValid()) {
      recordedModel = model;
      m_settings->setDistortionModel(m_pageId, model);
    }
    writeOutput(files, flags,
                imageParamsWith(recordedModel, m_settings->getProcessingParams(m_pageId),
                                m_settings->getParams(m_pageId).blackOnWhite),
                *rendered, images, wantAutomask, wantSpeckles, pictureZones, fillZones);
  }
  // The params are read once more, so that the dewarping view opens with a model stored just
  // above.
  UiUpdater::Views views{m_settings->getParams(m_pageId),
                         xform,
                         geometry.contentRect(),
                         images.automask,
                         QImage(),
                         QImage(),
                         QImage(),
                         DespeckleSnapshot(),
                         DespeckleVisualization(),
                         m_debugImages != nullptr};
  // The despeckling view's page, made here off the GUI thread; a batch shows no views.
  if (!m_batchProcessing) {
    views.originalImage = data.origImage();
    views.downscaledOutput = ImageViewBase::createDownscaledImage(images.image);
    views.despeckleSnapshot =
        DespeckleSnapshot(images.image, images.speckles, params.despeckleLevel, params.dpi);
    // Made ahead only when the despeckling tab was the last one open and will probably be shown
    // first; otherwise the view gets just the snapshot.
    if (m_lastTab == TabDespeckling) {
      views.despeckleVisualization = views.despeckleSnapshot.visualize();
    }
    // Waits for the helper thread and rethrows what it threw. The future holds a result only
    // outside a batch, so this has to stay under the same condition as its start.
    views.downscaledOriginal = downscaledOriginal.get();
  }
  // `views` has already noted whether debug images exist, which could not be told from the member
  // once it is moved.
  return std::make_shared<UiUpdater>(m_filter, m_settings, m_pageId, std::move(m_debugImages),
                                     images.image, files.output, std::move(views),
                                     m_batchProcessing);
}

}  // namespace output
