#pragma once

#include <QCoreApplication>

#include "core/BasicStageFilter.h"
#include "select_content/Settings.h"

namespace select_content {

class Filter : public SettingsStageFilter<Settings> {
  Q_DECLARE_TR_FUNCTIONS(select_content::Filter)

 public:
  explicit Filter(const PageSelectionAccessor& pageSelectionAccessor)
      : SettingsStageFilter("select-content", pageSelectionAccessor) {}

  QString name() const override { return tr("Select Content"); }
  int viewKind() const override { return PageView; }
};

}  // namespace select_content
