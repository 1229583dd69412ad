#pragma once

#include <QPolygonF>
#include <QString>
#include <memory>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "core/FilterResult.h"
#include "core/ImageTransformation.h"
#include "core/OutputFileNamer.h"
#include "core/PageId.h"
#include "core/StageUiUpdater.h"
#include "imaging/BinaryImage.h"
#include "output/DespeckleSnapshot.h"
#include "output/ImageViewTab.h"
#include "output/Params.h"

class TaskStatus;
class ThumbnailPixmapCache;
class ZoneSet;

namespace output {

class Filter;
class OutputImage;
class OutputImageParams;
struct PageOutputFiles;
class RenderFlags;
class Settings;

// The last step of a page chain: renders the page by its output parameters and writes its
// output file and companion files (layers, picture mask, speckles), unless the files there were
// written from the same inputs.
class Task {
 public:
  class UiUpdater : public StageUiUpdater {
   public:
    // What the page's views are made of, besides the output image.
    struct Views {
      Params params;
      ImageTransformation xform;
      QRect contentRect;
      // Null unless the page is mixed.
      imageproc::BinaryImage automask;
      // The source page and its downscaled copy, and the output's; null in a batch.
      QImage originalImage;
      QImage downscaledOriginal;
      QImage downscaledOutput;
      // Empty in a batch, which shows nothing.
      DespeckleSnapshot despeckleSnapshot;
      // Null unless the despeckling view was the one shown last.
      DespeckleVisualization despeckleVisualization;
      // The despeckling view shows the steps of each level it tries as debug tabs.
      bool debug = false;
    };

    UiUpdater(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
              const PageId& pageId, std::unique_ptr<DebugImages> debugImages,
              const QImage& outputImage, const QString& outputFilePath, Views views,
              bool batchProcessing);

    const QString& outputFilePath() const { return m_outputFilePath; }
    const Views& views() const { return m_views; }

   protected:
    // The panel, refreshed with what the rendering settled.
    void showOptionsPanel(FilterUiInterface* ui) override;
    // The page's views as tabs, opening on the one the panel showed last.
    QWidget* createImageView() override;

   private:
    std::shared_ptr<Filter> m_filter;
    std::shared_ptr<Settings> m_settings;
    QString m_outputFilePath;
    Views m_views;
  };

  Task(std::shared_ptr<Filter> filter, std::shared_ptr<Settings> settings,
       std::shared_ptr<ThumbnailPixmapCache> thumbnailCache, const PageId& pageId,
       const OutputFileNamer& outputFileNamer, ImageViewTab lastTab, bool batchProcessing,
       bool debug);
  ~Task();

  // Throws std::runtime_error when the page cannot be rendered or one of its files cannot be
  // written; the page's record is then forgotten, and a file already at a path is left as it
  // was. The content polygon is in source pixels; without one the page renders blank.
  FilterResult::Ptr process(const TaskStatus& status, const FilterData& data,
                            const QPolygonF& contentPolygonPhys = QPolygonF());

 private:
  // A page's images as stored or rendered; the masks are null unless wanted.
  struct PageImages {
    QImage image;
    imageproc::BinaryImage automask;
    imageproc::BinaryImage speckles;
  };

  // The stored files, when they were written from the same inputs and are still as written; a
  // null image otherwise. The picture mask and the speckles are needed only where they are
  // shown.
  PageImages reusableOutput(const PageOutputFiles& files, const RenderFlags& flags,
                            const OutputImageParams& candidate, const ZoneSet& pictureZones,
                            const ZoneSet& fillZones, bool needAutomask, bool needSpeckles) const;
  // Picture rectangles found under other shape options no longer stand for the page's pictures.
  void searchPicturesAgainOnShapeChange(const Params& params);
  // Writes the page's files and records them with the inputs they were rendered from; a failed
  // write forgets the record and throws.
  void writeOutput(const PageOutputFiles& files, const RenderFlags& flags,
                   const OutputImageParams& imageParams, const OutputImage& rendered,
                   PageImages& images, bool wantAutomask, bool wantSpeckles,
                   const ZoneSet& pictureZones, const ZoneSet& fillZones);
  // The files the page's image left under another split of it.
  void removeOtherLayoutFiles() const;

  std::shared_ptr<Filter> m_filter;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ThumbnailPixmapCache> m_thumbnailCache;
  PageId m_pageId;
  OutputFileNamer m_outputFileNamer;
  std::unique_ptr<DebugImages> m_debugImages;
  ImageViewTab m_lastTab;
  bool m_batchProcessing;
};

}  // namespace output
