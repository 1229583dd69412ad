#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/Dpi.h"
#include "core/PanelHolder.h"
#include "select_content/Settings.h"

namespace page_layout {
class Task;
}

namespace select_content {

class OptionsWidget;
class Task;

class Filter : public PageParamsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(select_content::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Select Content"); }
  int viewKind() const override { return PageView; }
  // Shows the panel, which the filter keeps, prepared for the page.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // "select-content" with "pageDetectionTolerance", a "page-detection-box" unless 0 x 0, and
  // one "page" per page with params.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;
  // A page without params gets the current profile's.
  void applyDefaultSettings(const PageInfo& pageInfo) override;

  // The current profile's params for a page at `dpi`: its expected page size in pixels, no
  // boxes yet, and dependencies that no real outline matches, so both boxes are found.
  static Params defaultParams(const Dpi& dpi);

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<page_layout::Task> next,
                                   bool batchProcessing, bool debug);

  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

 private:
  PanelHolder<OptionsWidget> m_optionsWidget;
};

}  // namespace select_content
