#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "output/Settings.h"

class OutputFileNamer;
class ThumbnailPixmapCache;

namespace output {

class Task;

class Filter : public BasicStageFilter {
  Q_DECLARE_TR_FUNCTIONS(output::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);

  QString name() const override { return tr("Output"); }
  int viewKind() const override { return PageView; }
  void remapPaths(const PathRemapper& remapper) override;
  // One "page" per page with anything stored: "zones", "fill-zones", "params",
  // "processing-params" and "output-params", each when the page has it.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  const std::shared_ptr<Settings>& settings() const { return m_settings; }

  // The last task of a chain. Throws std::bad_weak_ptr unless the filter is owned by a shared
  // pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId,
                                   std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                                   const OutputFileNamer& outputFileNamer, bool batchProcessing,
                                   bool debug);

 protected:
  void clearSettings() override { m_settings->clear(); }

 private:
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<Settings> m_settings;
};

}  // namespace output
