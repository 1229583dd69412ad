#include "select_content/OptionsWidget.h"

#include "select_content/Settings.h"

namespace select_content {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : m_settings(std::move(settings)), m_pageSelectionAccessor(pageSelectionAccessor) {}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::preUpdateUI(const PageId& pageId) {
  m_pageInfo = PageInfo(pageId, ImageMetadata(), 1, false, false);
  for (const PageInfo& page : m_pageSelectionAccessor.allPages()) {
    if (page.id() == pageId) m_pageInfo = page;
  }
  UiData data;
  if (const std::optional<Params> params = m_settings->getPageParams(pageId)) {
    data.contentRect = params->contentRect;
    data.pageRect = params->pageRect;
    data.dependencies = params->dependencies;
    data.contentDetectionMode = params->contentDetectionMode;
    data.pageDetectionMode = params->pageDetectionMode;
    data.fineTuneCorners = params->fineTuneCorners;
  }
  m_uiData = data;
}

void OptionsWidget::postUpdateUI(const UiData& uiData) { m_uiData = uiData; }

}  // namespace select_content
