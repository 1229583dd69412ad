#pragma once

#include <memory>

#include "core/AbstractCommand.h"

class DebugImages;
class FilterOptionsWidget;
class PageId;
class QWidget;

// The host's user interface as the stage results see it; the host implements it.
class FilterUiInterface {
 public:
  enum Ownership { KEEP_OWNERSHIP = 0, TRANSFER_OWNERSHIP = 1 };

  virtual ~FilterUiInterface() = default;
  virtual void showOptionsPanel(FilterOptionsWidget* panel, Ownership ownership) = 0;
  virtual void showImageView(QWidget* view, Ownership ownership, DebugImages* debugImages = nullptr,
                             bool clearImageWidget = true) = 0;
  virtual void invalidateThumbnail(const PageId& pageId) = 0;
  virtual void invalidateAllThumbnails() = 0;
  // Opens the host's dialog for locating moved or renamed input files.
  virtual std::shared_ptr<AbstractCommand<void>> relinkCommand() = 0;
};
