#pragma once

#include <memory>

#include "core/AutoManualMode.h"
#include "core/FilterOptionsWidget.h"
#include "core/PageId.h"
#include "deskew/Params.h"

namespace deskew {

class Settings;

// The deskew stage's options panel; it holds the page shown and what the task found for it,
// and has no form yet.
class OptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    double effectiveAngleDegrees = 0;
    Dependencies dependencies;
    AutoManualMode mode = AutoManualMode::MODE_AUTO;
  };

  explicit OptionsWidget(std::shared_ptr<Settings> settings);
  ~OptionsWidget() override;

  // Before the page is processed.
  void preUpdateUI(const PageId& pageId);
  // With the task's result for the page.
  void postUpdateUI(const UiData& uiData);

  const PageId& pageId() const { return m_pageId; }
  const UiData& uiData() const { return m_uiData; }

 private:
  std::shared_ptr<Settings> m_settings;
  PageId m_pageId;
  UiData m_uiData;
};

}  // namespace deskew
