/*
 * Prepares the state in two steps: the constructor fills in configuration defaults, and initialize
 * builds the pages, work folder, thumbnail cache and stage filters, in an order where each finds
 * what it needs.
 */
#include "core/PageProcessingState.h"

#include <QDir>

#include "core/PageSequence.h"
#include "core/ProjectPages.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/StageSequence.h"
#include "core/ThumbnailPixmapCache.h"

PageProcessingState::PageProcessingState() {
  config.dpi = 600;
  config.outputFormat = QStringLiteral("png");
}

PageProcessingState::~PageProcessingState() = default;

void PageProcessingState::initialize() {
  pages = std::make_shared<ProjectPages>(Qt::LeftToRight);
  // A folder set before initialization is kept. The path must be known here because the cache
  // below is built on it.
  if (workDir.isEmpty()) setUpWorkDir(QString());
  thumbnailCache =
      std::make_shared<ThumbnailPixmapCache>(workDir + "/thumbnails", QSize(200, 200), 100, 50);
  const PageSelectionAccessor selection(
      std::make_shared<SimplePageSelectionProvider>(PageSequence()));
  stages = std::make_shared<StageSequence>(pages, selection);
  initialized = true;
}

void PageProcessingState::setUpWorkDir(const QString& folder) {
  workDir = folder.isEmpty() ? QDir::tempPath() + "/Quorvane"
                             : QDir(folder).absoluteFilePath(QStringLiteral("Quorvane"));
  // A folder that cannot be made shows later, when a file cannot be written there.
  QDir().mkpath(workDir + "/thumbnails");
  // Before initialize there is no cache to move; the one made later starts from the current
  // workDir.
  if (thumbnailCache) thumbnailCache->setThumbDir(workDir + "/thumbnails");
}
