#pragma once

#include <QRectF>
#include <memory>

#include "core/AutoManualMode.h"
#include "core/FilterOptionsWidget.h"
#include "core/PageInfo.h"
#include "core/PageSelectionAccessor.h"
#include "select_content/Dependencies.h"
#include "select_content/PhysicalSizeConverter.h"

namespace select_content {

class Settings;

// The content stage's options panel; it holds the page shown and the boxes the task found for
// it, and has no form yet.
class OptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    QRectF contentRect;
    QRectF pageRect;
    PhysicalSizeConverter sizeConverter;
    Dependencies dependencies;
    AutoManualMode contentDetectionMode = AutoManualMode::MODE_AUTO;
    AutoManualMode pageDetectionMode = AutoManualMode::MODE_DISABLED;
    bool fineTuneCorners = false;
  };

  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed; the page's record (with its resolution) comes from the
  // selection, an empty one for a page it does not list.
  void preUpdateUI(const PageId& pageId);
  void postUpdateUI(const UiData& uiData);

  const PageInfo& pageInfo() const { return m_pageInfo; }
  const UiData& uiData() const { return m_uiData; }

 private:
  std::shared_ptr<Settings> m_settings;
  PageSelectionAccessor m_pageSelectionAccessor;
  PageInfo m_pageInfo;
  UiData m_uiData;
};

}  // namespace select_content
