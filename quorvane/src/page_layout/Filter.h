#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/AbstractFilter.h"
#include "core/PageSelectionAccessor.h"

class ProjectPages;

namespace page_layout {

class Settings;

// The stage's filter: its display name, page orders and per-page settings.
class Filter : public AbstractFilter {
  Q_DECLARE_TR_FUNCTIONS(page_layout::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);
  ~Filter() override;

  QString name() const override;
  int viewKind() const override { return PageView; }
  int pageOrderIndex() const override { return m_selectedPageOrder; }
  void setPageOrderIndex(int index) override { m_selectedPageOrder = index; }
  QVector<PageOrderOption> pageOrderChoices() const override;
  void remapPaths(const PathRemapper& remapper) override;
  void prepareUi(FilterUiInterface* ui, const PageId& pageId) override;
  QDomElement writeSettings(const ProjectWriter& writer, QDomDocument& doc) const override;
  void readSettings(const ProjectReader& reader, const QDomElement& filtersElement) override;
  void applyDefaultSettings(const PageInfo& pageInfo) override;

  const std::shared_ptr<Settings>& settings() const { return m_settings; }

 private:
  std::shared_ptr<ProjectPages> m_pages;
  PageSelectionAccessor m_pageSelectionAccessor;
  std::shared_ptr<Settings> m_settings;
  int m_selectedPageOrder = 0;
};

}  // namespace page_layout
