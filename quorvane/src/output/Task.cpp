#include "output/Task.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <stdexcept>

#include "core/ImageLoader.h"
#include "core/SafeFileWriter.h"
#include "core/TaskStatus.h"
#include "core/TiffWriter.h"
#include "output/Filter.h"
#include "output/OutputGeometry.h"
#include "output/OutputImage.h"
#include "output/OutputProcessor.h"
#include "output/Settings.h"
#include "output/ZoneSetComparison.h"

namespace output {

Task::UiUpdater::UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
                           std::unique_ptr<DebugImages> debugImages, const QImage& outputImage,
                           const QString& outputFilePath, bool batchProcessing)
    : StageUiUpdater(std::move(filter), pageId, outputImage, std::move(debugImages),
                     batchProcessing),
      m_outputFilePath(outputFilePath) {}

Task::Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
           std::shared_ptr<ThumbnailPixmapCache> thumbnailCache, const PageId& pageId,
           const OutputFileNamer& outputFileNamer, bool batchProcessing, bool debug)
    : m_filter(std::move(filter)),
      m_settings(std::move(settings)),
      m_thumbnailCache(std::move(thumbnailCache)),
      m_pageId(pageId),
      m_outputFileNamer(outputFileNamer),
      m_debugImages(debug ? std::make_unique<DebugImagesImpl>() : nullptr),
      m_batchProcessing(batchProcessing) {}

Task::~Task() = default;

QImage Task::reusableOutput(const QString& outputPath, const OutputImageParams& candidate,
                            const ZoneSet& pictureZones, const ZoneSet& fillZones) const {
  const std::unique_ptr<OutputParams> stored = m_settings->getOutputParams(m_pageId);
  if (!stored || !stored->outputImageParams().matches(candidate) ||
      !stored->outputFileParams().matches(OutputFileParams(QFileInfo(outputPath))) ||
      !stored->sourceFileParams().matches(
          OutputFileParams(QFileInfo(m_pageId.imageId().filePath()))) ||
      !pictureZonesEqual(stored->pictureZones(), pictureZones) ||
      !fillZonesEqual(stored->fillZones(), fillZones)) {
    return QImage();
  }
  return loadImage(outputPath, 0);
}

void Task::searchPicturesAgainOnShapeChange(const Params& params) {
  const std::unique_ptr<OutputParams> stored = m_settings->getOutputParams(m_pageId);
  if (stored && !(stored->outputImageParams().pictureShapeOptions() == params.pictureShapeOptions))
    m_settings->setAutoZonesFound(m_pageId, false);
}

void Task::writeOutput(const QString& outputPath, const OutputImageParams& imageParams,
                       const QImage& image, const ZoneSet& pictureZones, const ZoneSet& fillZones) {
  const QString folder = QFileInfo(outputPath).absolutePath();
  if (!QDir().mkpath(folder)) {
    m_settings->removeOutputParams(m_pageId);
    throw std::runtime_error("Cannot create the output folder " + folder.toStdString());
  }
  // Written beside the target and moved over it, so a failed write keeps the old file.
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(outputPath);
  if (!device || !TiffWriter::writeImage(*device, image) || !writer.commit()) {
    m_settings->removeOutputParams(m_pageId);
    throw std::runtime_error("Cannot write the output file " + outputPath.toStdString());
  }
  const OutputFileParams none;
  m_settings->setOutputParams(
      m_pageId,
      OutputParams(imageParams, OutputFileParams(QFileInfo(m_pageId.imageId().filePath())),
                   OutputFileParams(QFileInfo(outputPath)), none, none, none, none, none,
                   pictureZones, fillZones));
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QPolygonF& contentPolygonPhys) {
  status.throwIfCancelled();
  // One reading for the whole run: what the user changes meanwhile is for the next run.
  const Params params = m_settings->getParams(m_pageId);
  ImageTransformation xform = data.xform();
  xform.scaleResultToDpi(params.dpi);
  const OutputGeometry geometry(xform, contentPolygonPhys);
  searchPicturesAgainOnShapeChange(params);
  const auto imageParamsWith = [&](const dewarping::DistortionModel& model,
                                   const ProcessingParams& processingParams, bool blackOnWhite) {
    return OutputImageParams(geometry.outputSize(), geometry.contentRect(), xform, params.dpi,
                             params.colorParams, params.splittingOptions, params.dewarpingOptions,
                             model, params.depthPerception, params.despeckleLevel,
                             params.pictureShapeOptions, processingParams, blackOnWhite);
  };
  ZoneSet pictureZones = m_settings->pictureZonesForPage(m_pageId);
  const ZoneSet fillZones = m_settings->fillZonesForPage(m_pageId);

  const QString outputPath = m_outputFileNamer.filePathFor(m_pageId);
  QImage image = reusableOutput(
      outputPath,
      imageParamsWith(params.distortionModel, m_settings->getProcessingParams(m_pageId),
                      params.blackOnWhite),
      pictureZones, fillZones);
  if (image.isNull()) {
    dewarping::DistortionModel model = params.distortionModel;
    image = renderOutputPage(geometry, status, data, pictureZones, fillZones, model,
                             params.depthPerception.value(), nullptr, nullptr, m_debugImages.get(),
                             m_pageId, params, m_settings)
                ->toImage();
    status.throwIfCancelled();
    // The rendering may have settled the polarity, found picture zones and built a model.
    const Params stored = m_settings->getParams(m_pageId);
    const DewarpingOptions::Mode mode = stored.dewarpingOptions.dewarpingMode();
    dewarping::DistortionModel recordedModel = params.distortionModel;
    if ((mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal) && model.isValid()) {
      recordedModel = model;
      m_settings->setDistortionModel(m_pageId, model);
    }
    writeOutput(outputPath,
                imageParamsWith(recordedModel, m_settings->getProcessingParams(m_pageId),
                                stored.blackOnWhite),
                image, pictureZones, fillZones);
  }
  return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), image,
                                     outputPath, m_batchProcessing);
}

}  // namespace output
