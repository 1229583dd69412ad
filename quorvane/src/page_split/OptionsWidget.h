#pragma once

#include <memory>

#include "core/AutoManualMode.h"
#include "core/FilterOptionsWidget.h"
#include "core/PageId.h"
#include "page_split/PageLayout.h"
#include "page_split/Params.h"

class ProjectPages;

namespace page_split {

class Settings;

// The split stage's options panel; it holds the image shown and what the task settled for it,
// and has no form yet.
class OptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  // What the task hands the panel.
  struct UiData {
    PageLayout layout;
    Dependencies dependencies;
    AutoManualMode splitLineMode = AutoManualMode::MODE_AUTO;
    bool layoutTypeAutoDetected = false;
  };

  OptionsWidget(std::shared_ptr<Settings> settings, std::shared_ptr<ProjectPages> pages);
  ~OptionsWidget() override;

  // Before the page is processed.
  void preUpdateUI(const PageId& pageId);
  // With the task's result for the page.
  void postUpdateUI(const UiData& uiData);

  const PageId& pageId() const { return m_pageId; }
  const UiData& uiData() const { return m_uiData; }

 private:
  std::shared_ptr<Settings> m_settings;
  std::shared_ptr<ProjectPages> m_pages;
  PageId m_pageId;
  UiData m_uiData;
};

}  // namespace page_split
