#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/PanelHolder.h"

class ImageSettings;

namespace page_split {
class Task;
}

namespace fix_orientation {

class OptionsWidget;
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
  // The stage shows whole images.
  int viewKind() const override { return ImageView; }
  // The stage offers no page orders.
  int pageOrderIndex() const override { return -1; }
  void setPageOrderIndex(int) override {}
  QVector<PageOrderOption> pageOrderChoices() const override { return {}; }
  void remapPaths(const PathRemapper& remapper) override;
  // Shows the panel, which the filter keeps, with the image's turn.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // An image without a turn gets the current profile's.
  void applyDefaultSettings(const PageInfo& pageInfo) override;
  // One "image" per image turned by other than 0 degrees, then "image-settings".
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<page_split::Task> next,
                                   bool batchProcessing);

  const std::shared_ptr<Settings>& settings() const { return m_settings; }
  const std::shared_ptr<ImageSettings>& imageSettings() const { return m_imageSettings; }
  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

 protected:
  void clearSettings() override;

 private:
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ImageSettings> m_imageSettings;
  PanelHolder<OptionsWidget> m_optionsWidget;
};

}  // namespace fix_orientation
