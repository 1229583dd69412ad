#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "page_layout/Settings.h"

class ProjectPages;

namespace page_layout {

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_layout::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);

  QString name() const override { return tr("Margins"); }
  int viewKind() const override { return PageView; }

 private:
  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_layout
