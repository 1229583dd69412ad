#pragma once

#include <QCoreApplication>
#include <memory>

#include "core/BasicStageFilter.h"
#include "page_split/Settings.h"

class ProjectPages;

namespace page_split {

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(page_split::Filter)

 public:
  Filter(std::shared_ptr<ProjectPages> pages, const PageSelectionAccessor& pageSelectionAccessor);

  QString name() const override { return tr("Split Pages"); }
  int viewKind() const override { return PageView; }

 private:
  std::shared_ptr<ProjectPages> m_pages;
};

}  // namespace page_split
