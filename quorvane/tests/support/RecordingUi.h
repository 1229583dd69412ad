#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/AbstractCommand.h"
#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/PageId.h"

class CountingCommand : public AbstractCommand<void> {
 public:
  void operator()() override { ++calls; }
  int calls = 0;
};

// Takes the widgets it is given, as the host does.
class RecordingUi : public FilterUiInterface {
 public:
  void showOptionsPanel(FilterOptionsWidget* panel, Ownership ownership) override {
    // A panel its filter keeps is only lent.
    if (optionsOwnership == KEEP_OWNERSHIP) (void)options.release();
    options.reset(panel);
    optionsOwnership = ownership;
  }
  ~RecordingUi() override {
    if (optionsOwnership == KEEP_OWNERSHIP) (void)options.release();
  }
  void showImageView(QWidget* view, Ownership ownership, DebugImages* debugImages,
                     bool clearImageWidget) override {
    imageView.reset(view);
    viewOwnership = ownership;
    viewDebugImages = debugImages;
    viewClear = clearImageWidget;
  }
  void invalidateThumbnail(const PageId& page) override { invalidated.push_back(page); }
  void invalidateAllThumbnails() override { ++allInvalidated; }
  std::shared_ptr<AbstractCommand<void>> relinkCommand() override { return relink; }

  std::unique_ptr<FilterOptionsWidget> options;
  std::vector<PageId> invalidated;
  int allInvalidated = 0;
  std::unique_ptr<QWidget> imageView;
  Ownership optionsOwnership = KEEP_OWNERSHIP;
  Ownership viewOwnership = KEEP_OWNERSHIP;
  DebugImages* viewDebugImages = reinterpret_cast<DebugImages*>(1);
  bool viewClear = true;
  std::shared_ptr<CountingCommand> relink = std::make_shared<CountingCommand>();
};
