#pragma once

#include <memory>

#include "core/FilterOptionsWidget.h"
#include "core/OrthogonalRotation.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"

namespace fix_orientation {

class Settings;

// The fix-orientation stage's options panel; it holds the image shown and its turn, and has
// no form yet.
class OptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed, with the image's stored turn.
  void preUpdateUI(const PageId& pageId, const OrthogonalRotation& rotation);
  // With the turn the task applied.
  void postUpdateUI(const OrthogonalRotation& rotation);

  const PageId& pageId() const { return m_pageId; }
  const OrthogonalRotation& rotation() const { return m_rotation; }

 signals:
  // The user turned the image.
  void rotated(OrthogonalRotation rotation);

 private:
  std::shared_ptr<Settings> m_settings;
  PageSelectionAccessor m_pageSelectionAccessor;
  PageId m_pageId;
  OrthogonalRotation m_rotation;
};

}  // namespace fix_orientation
