#include "fix_orientation/OptionsWidget.h"

#include "fix_orientation/Settings.h"

namespace fix_orientation {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : m_settings(std::move(settings)), m_pageSelectionAccessor(pageSelectionAccessor) {}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::preUpdateUI(const PageId& pageId, const OrthogonalRotation& rotation) {
  m_pageId = pageId;
  m_rotation = rotation;
}

void OptionsWidget::postUpdateUI(const OrthogonalRotation& rotation) { m_rotation = rotation; }

}  // namespace fix_orientation
