#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "deskew/Settings.h"

class ImageSettings;

namespace select_content {
class Task;
}

namespace deskew {

class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(deskew::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Deskew"); }
  int viewKind() const override { return PageView; }
  void remapPaths(const PathRemapper& remapper) override;
  // One "page" per page with an angle, then "image-settings".
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<select_content::Task> next,
                                   bool batchProcessing, bool debug);

  const std::shared_ptr<ImageSettings>& imageSettings() const { return m_imageSettings; }

 protected:
  void clearSettings() override;

 private:
  std::shared_ptr<ImageSettings> m_imageSettings;
};

}  // namespace deskew
