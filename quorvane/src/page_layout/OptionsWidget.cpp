#include "page_layout/OptionsWidget.h"

#include "page_layout/Settings.h"

namespace page_layout {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings)
    : m_settings(std::move(settings)) {}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::preUpdateUI(const PageId& pageId, const Margins& hardMarginsMM,
                                const Alignment& alignment) {
  m_pageId = pageId;
  m_hardMarginsMM = hardMarginsMM;
  m_alignment = alignment;
}

void OptionsWidget::postUpdateUI() {
  m_hardMarginsMM = m_settings->getHardMarginsMM(m_pageId);
  m_alignment = m_settings->getPageAlignment(m_pageId);
}

}  // namespace page_layout
