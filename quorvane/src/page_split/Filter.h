#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "core/PanelHolder.h"
#include "page_split/Settings.h"

class ProjectPages;

namespace deskew {
class Task;
}

namespace page_split {

class OptionsWidget;
class Task;

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_split::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override { return tr("Split Pages"); }
  // The stage shows whole images.
  int viewKind() const override { return ImageView; }
  // The natural order and the order by split type.
  QVector<PageOrderOption> pageOrderChoices() const override { return m_pageOrders; }
  // Shows the panel, which the filter keeps, prepared for the page.
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  // An image without a record gets the current profile's layout type.
  void applyDefaultSettings(const PageInfo& pageInfo) override;
  // "page-split" with the default layout type and one "image" per image with a stored layout.
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;

  // Throws std::bad_weak_ptr unless the filter is owned by a shared pointer.
  std::shared_ptr<Task> createTask(const PageId& pageId, std::shared_ptr<deskew::Task> next,
                                   bool batchProcessing, bool debug);

  OptionsWidget* optionsWidget() const { return m_optionsWidget.get(); }

 private:
  std::shared_ptr<ProjectPages> m_pages;
  PanelHolder<OptionsWidget> m_optionsWidget;
  QVector<PageOrderOption> m_pageOrders;
};

}  // namespace page_split
