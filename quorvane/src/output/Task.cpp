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

QImage Task::reusableOutput(const QString& outputPath, const OutputImageParams& candidate) const {
  const std::unique_ptr<OutputParams> stored = m_settings->getOutputParams(m_pageId);
  if (!stored || !stored->outputImageParams().matches(candidate) ||
      !stored->outputFileParams().matches(OutputFileParams(QFileInfo(outputPath))) ||
      !stored->sourceFileParams().matches(
          OutputFileParams(QFileInfo(m_pageId.imageId().filePath()))) ||
      !pictureZonesEqual(stored->pictureZones(), m_settings->pictureZonesForPage(m_pageId)) ||
      !fillZonesEqual(stored->fillZones(), m_settings->fillZonesForPage(m_pageId))) {
    return QImage();
  }
  return loadImage(outputPath, 0);
}

void Task::writeOutput(const QString& outputPath, const OutputImageParams& imageParams,
                       const QImage& image) {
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
                   m_settings->pictureZonesForPage(m_pageId),
                   m_settings->fillZonesForPage(m_pageId)));
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QPolygonF& contentPolygonPhys) {
  status.throwIfCancelled();
  Params params = m_settings->getParams(m_pageId);
  ImageTransformation xform = data.xform();
  xform.scaleResultToDpi(params.dpi);
  const OutputGeometry geometry(xform, contentPolygonPhys);
  const auto imageParamsOf = [&](const Params& p) {
    return OutputImageParams(geometry.outputSize(), geometry.contentRect(), xform, p.dpi,
                             p.colorParams, p.splittingOptions, p.dewarpingOptions,
                             p.distortionModel, p.depthPerception, p.despeckleLevel,
                             p.pictureShapeOptions, m_settings->getProcessingParams(m_pageId),
                             p.blackOnWhite);
  };

  const QString outputPath = m_outputFileNamer.filePathFor(m_pageId);
  QImage image = reusableOutput(outputPath, imageParamsOf(params));
  if (image.isNull()) {
    ZoneSet pictureZones = m_settings->pictureZonesForPage(m_pageId);
    const ZoneSet fillZones = m_settings->fillZonesForPage(m_pageId);
    dewarping::DistortionModel model = params.distortionModel;
    image = renderOutputPage(geometry, status, data, pictureZones, fillZones, model,
                             params.depthPerception.value(), nullptr, nullptr, m_debugImages.get(),
                             m_pageId, m_settings)
                ->toImage();
    status.throwIfCancelled();
    // The rendering may have settled the polarity, built a model and measured a deskew angle.
    params = m_settings->getParams(m_pageId);
    const DewarpingOptions::Mode mode = params.dewarpingOptions.dewarpingMode();
    if (mode == DewarpingOptions::Auto || mode == DewarpingOptions::Marginal) {
      params.distortionModel = model;
      m_settings->setDistortionModel(m_pageId, model);
    }
    writeOutput(outputPath, imageParamsOf(params), image);
  }
  return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), image,
                                     outputPath, m_batchProcessing);
}

}  // namespace output
