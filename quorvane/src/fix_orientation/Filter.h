#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"

class ImageSettings;

namespace page_split {
class Task;
}

namespace fix_orientation {

class Settings;
class Task;

// The first stage: the user's quarter turn of each image, and the black-and-white threshold
// every later stage reads from the image settings.
class Filter : public BasicStageFilter {
  Q_DECLARE_TR_FUNCTIONS(fix_orientation::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override;
  int viewKind() const override { return ImageView; }
  void remapPaths(const PathRemapper& remapper) override;
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<page_split::Task> next,
                                   bool batchProcessing);

  const std::shared_ptr<Settings>& settings() const { return m_settings; }
  const std::shared_ptr<ImageSettings>& imageSettings() const { return m_imageSettings; }

 protected:
  void clearSettings() override;

 private:
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ImageSettings> m_imageSettings;
};

}  // namespace fix_orientation
