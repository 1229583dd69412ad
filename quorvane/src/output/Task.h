#pragma once

#include <QPolygonF>
#include <QString>
#include <memory>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/OutputFileNamer.h"
#include "core/PageId.h"
#include "core/StageUiUpdater.h"

class TaskStatus;
class ThumbnailPixmapCache;
class ZoneSet;

namespace output {

class Filter;
class OutputImageParams;
struct Params;
class Settings;

// The last step of a page chain: renders the page by its output parameters and writes it to
// the path the file namer gives, unless the file there was written from the same inputs.
class Task {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    UiUpdater(std::shared_ptr<Filter> filter, const PageId& pageId,
              std::unique_ptr<DebugImages> debugImages, const QImage& outputImage,
              const QString& outputFilePath, bool batchProcessing);

    const QString& outputFilePath() const { return m_outputFilePath; }

   private:
    QString m_outputFilePath;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ThumbnailPixmapCache> thumbnailCache, const PageId& pageId,
       const OutputFileNamer& outputFileNamer, bool batchProcessing, bool debug);
  ~Task();

  // Throws std::runtime_error when the page cannot be rendered or its file cannot be written;
  // a file already at the path is then left as it was.
  // The content polygon is in source pixels; without one the page renders blank.
  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data,
                            const QPolygonF& contentPolygonPhys = QPolygonF());

 private:
  // The stored file, when it was written from the same inputs and is still as written.
  QImage reusableOutput(const QString& outputPath, const OutputImageParams& candidate,
                        const ZoneSet& pictureZones, const ZoneSet& fillZones) const;
  // Picture rectangles found under other shape options no longer stand for the page's pictures.
  void searchPicturesAgainOnShapeChange(const Params& params);
  // Records the written file with the inputs it was rendered from; a failed write forgets the
  // old record.
  void writeOutput(const QString& outputPath, const OutputImageParams& imageParams,
                   const QImage& image, const ZoneSet& pictureZones, const ZoneSet& fillZones);

  std::shared_ptr<Filter> m_filter;
  std::shared_ptr<Settings> m_settings;
  // Taken over as the chain hands it on; the output view makes no thumbnails of its own yet.
  std::shared_ptr<ThumbnailPixmapCache> m_thumbnailCache;
  PageId m_pageId;
  OutputFileNamer m_outputFileNamer;
  std::unique_ptr<DebugImages> m_debugImages;
  bool m_batchProcessing;
};

}  // namespace output
