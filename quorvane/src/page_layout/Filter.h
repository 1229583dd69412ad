#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PanelHolder.h"
#include "page_layout/Settings.h"

class ProjectPages;

namespace output {
class Task;
}

namespace page_layout {

class OptionsWidget;
class Task;

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_layout::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Margins"); }
  int viewKind() const override { return PageView; }
  // Drops the records of pages that left the project.
  void onStageSelected() override;
  QVector<PageOrderOption> pageOrderChoices() const override;
  // Shows the panel, which the filter keeps, with the page's margins and alignment.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // "page-layout" with "showMiddleRect", the guides, and one "page" per page with a record.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;
  // A page without a record gets the current profile's margins, alignment and auto flag.
  void applyDefaultSettings(const PageInfo& pageInfo) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<output::Task> next,
                                   bool batchProcessing, bool debug);

  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

 private:
  std::shared_ptr<ProjectPages> m_pages;
  PanelHolder<OptionsWidget> m_optionsWidget;
};

}  // namespace page_layout
