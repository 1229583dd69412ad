#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PanelHolder.h"
#include "deskew/Settings.h"

class ImageSettings;

namespace select_content {
class Task;
}  // namespace select_content

namespace deskew {

class OptionsWidget;
class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(deskew::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Deskew"); }
  int viewKind() const override { return PageView; }
  void remapPaths(const PathRemapper& remapper) override;
  // Shows the panel, which the filter keeps, prepared for the page.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // A page without params gets the current profile's angle and mode.
  void applyDefaultSettings(const PageInfo& pageInfo) override;
  // One "page" per page with an angle, then "image-settings".
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<select_content::Task> next,
                                   bool batchProcessing, bool debug);

  const std::shared_ptr<ImageSettings>& imageSettings() const { return m_imageSettings; }
  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

 protected:
  void clearSettings() override;

 private:
  std::shared_ptr<ImageSettings> m_imageSettings;
  PanelHolder<OptionsWidget> m_optionsWidget;
};

}  // namespace deskew
