#include "page_split/OptionsWidget.h"

#include "page_split/Settings.h"

namespace page_split {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             std::shared_ptr<ProjectPages> pages)
    : m_settings(std::move(settings)), m_pages(std::move(pages)) {}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::preUpdateUI(const PageId& pageId) {
  m_pageId = pageId;
  // The stored layout until the task reports.
  const Settings::Record record = m_settings->getPageRecord(pageId.imageId());
  m_uiData = UiData();
  m_uiData.layoutTypeAutoDetected = record.combinedLayoutType() == AUTO_LAYOUT_TYPE;
  if (record.params) {
    m_uiData.layout = record.params->pageLayout();
    m_uiData.dependencies = record.params->dependencies();
    m_uiData.splitLineMode = record.params->mode();
  }
}

void OptionsWidget::postUpdateUI(const UiData& uiData) { m_uiData = uiData; }

}  // namespace page_split
