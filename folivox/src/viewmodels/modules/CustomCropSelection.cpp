/*
 * Maps the crop modes to selection types and sets up the selection that a custom crop starts from;
 * for modes such as 0, 1 and 2, or without a selection object, prepare changes nothing.
 */
#include "viewmodels/modules/CustomCropSelection.h"

#include "viewmodels/shared/SelectionViewModel.h"

namespace CustomCropSelection {

bool isCustomMode(int cropMode) { return cropMode == 3 || cropMode == 4; }

bool isAutomaticMode(int cropMode) { return cropMode == 1 || cropMode == 2; }

bool isIncomplete(const SelectionViewModel& selection) {
  return selection.selectionType() == SelectionRegion::None ||
         selection.currentPolygon().size() < 3;
}

void prepare(SelectionViewModel* selection, int cropMode, const QSize& frameSize) {
  if (selection == nullptr || !isCustomMode(cropMode)) return;
  const SelectionRegion::Type type =
      cropMode == 3 ? SelectionRegion::Polygon : SelectionRegion::Rectangle;
  // QSize counts as empty when either side is 0 or less, and then there is nothing to centre in.
  if (frameSize.isEmpty()) {
    selection->setSelectionType(type);
  } else {
    selection->createCenteredSelection(type, frameSize);
  }
}

}  // namespace CustomCropSelection
