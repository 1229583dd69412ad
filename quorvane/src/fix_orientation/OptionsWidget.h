#pragma once

#include <memory>
#include <set>

#include "core/OrthogonalRotation.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"
#include "core/StageOptionsWidget.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace fix_orientation {

class Settings;

// The fix-orientation stage's options panel: turn the image left or right, back to upright,
// or carry its turn over to other pages. Every turn is stored at once for the whole image.
class OptionsWidget : public StageOptionsWidget {
  Q_OBJECT

 public:
  OptionsWidget(std::shared_ptr<Settings> settings,
                const PageSelectionAccessor& pageSelectionAccessor);
  ~OptionsWidget() override;

  // Before the page is processed, with the image's stored turn.
  void preUpdateUI(const PageId& pageId, const OrthogonalRotation& rotation);
  // With the turn the task applied.
  void postUpdateUI(const OrthogonalRotation& rotation);

  const OrthogonalRotation& rotation() const { return m_rotation; }

 signals:
  // The user turned the image.
  void rotated(OrthogonalRotation rotation);

 private slots:
  void rotateLeft();
  void rotateRight();
  void resetRotation();
  void showApplyToDialog();
  void appliedTo(const std::set<PageId>& pages);
  void appliedToAllPages(const std::set<PageId>& pages);

 private:
  void buildForm();
  void setupUiConnections() override;
  void setRotation(const OrthogonalRotation& rotation);
  void setRotationPixmap();

  std::shared_ptr<Settings> m_settings;
  OrthogonalRotation m_rotation;
  QToolButton* m_rotateLeftBtn = nullptr;
  QToolButton* m_rotateRightBtn = nullptr;
  QLabel* m_rotationIndicator = nullptr;
  QPushButton* m_resetBtn = nullptr;
  QPushButton* m_applyToBtn = nullptr;
};

}  // namespace fix_orientation
