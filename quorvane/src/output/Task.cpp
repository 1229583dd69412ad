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
#include "output/PageRenderer.h"
#include "output/Settings.h"

namespace output {

namespace {

// Everything the rendering depends on, in one text: the params, the page geometry and the
// source file as it is now.
QString renderingKeyOf(const Params& params, const ImageTransformation& xform,
                       const FilterData& data, const PageId& pageId) {
  QDomDocument doc;
  doc.appendChild(params.toXml(doc, "params"));
  const QTransform& t = xform.transform();
  const QRectF rect = xform.resultingRect();
  const QFileInfo source(pageId.imageId().filePath());
  return doc.toString(-1) +
         QString::asprintf("|%.17g %.17g %.17g %.17g %.17g %.17g|%.17g %.17g %.17g %.17g|%dx%d|",
                           t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), rect.x(), rect.y(),
                           rect.width(), rect.height(), data.origImage().width(),
                           data.origImage().height()) +
         source.absoluteFilePath() + "|" +
         QString::number(source.exists() ? source.lastModified().toMSecsSinceEpoch() : 0);
}

Settings::OutputFileRecord fileRecord(const QString& path, const QString& renderingKey) {
  const QFileInfo file(path);
  return {renderingKey, file.absoluteFilePath(), file.size(),
          file.lastModified().toMSecsSinceEpoch()};
}

}  // namespace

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

QImage Task::reusableOutput(const QString& outputPath, const QString& renderingKey) const {
  const std::optional<Settings::OutputFileRecord> stored = m_settings->outputFileRecord(m_pageId);
  if (!stored || !QFileInfo::exists(outputPath) ||
      !(*stored == fileRecord(outputPath, renderingKey))) {
    return QImage();
  }
  return loadImage(outputPath, 0);
}

void Task::writeOutput(const QString& outputPath, const QString& renderingKey,
                       const QImage& image) {
  const QString folder = QFileInfo(outputPath).absolutePath();
  if (!QDir().mkpath(folder)) {
    throw std::runtime_error("Cannot create the output folder " + folder.toStdString());
  }
  // Written beside the target and moved over it, so a failed write keeps the old file.
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(outputPath);
  if (!device || !TiffWriter::writeImage(*device, image) || !writer.commit()) {
    throw std::runtime_error("Cannot write the output file " + outputPath.toStdString());
  }
  m_settings->setOutputFileRecord(m_pageId, fileRecord(outputPath, renderingKey));
}

FilterResult::Ptr Task::process(const TaskStatus& status, const FilterData& data,
                                const QPolygonF& /*contentPolygonPhys*/) {
  status.throwIfCancelled();
  const Params params = m_settings->getParams(m_pageId);
  ImageTransformation xform = data.xform();
  xform.scaleResultToDpi(params.dpi);

  const QString outputPath = m_outputFileNamer.filePathFor(m_pageId);
  const QString renderingKey = renderingKeyOf(params, xform, data, m_pageId);
  QImage image = reusableOutput(outputPath, renderingKey);
  if (image.isNull()) {
    image = PageRenderer::render(status, data, xform, params, m_debugImages.get());
    status.throwIfCancelled();
    writeOutput(outputPath, renderingKey, image);
  }
  return std::make_shared<UiUpdater>(m_filter, m_pageId, std::move(m_debugImages), image,
                                     outputPath, m_batchProcessing);
}

}  // namespace output
