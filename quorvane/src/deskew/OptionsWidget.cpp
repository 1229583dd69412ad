#include "deskew/OptionsWidget.h"

#include "deskew/Settings.h"

namespace deskew {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings)
    : m_settings(std::move(settings)) {}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::preUpdateUI(const PageId& pageId) {
  m_pageId = pageId;
  // The stored angle until the task reports.
  const std::optional<Params> params = m_settings->getPageParams(pageId);
  m_uiData = params ? UiData{params->angleDegrees, params->dependencies, params->mode} : UiData();
}

void OptionsWidget::postUpdateUI(const UiData& uiData) { m_uiData = uiData; }

}  // namespace deskew
