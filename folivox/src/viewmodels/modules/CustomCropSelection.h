// The custom crop modes (3 polygon, 4 rectangle) keep a selection ready on the preview: its
// type at once, a centred selection as soon as the frame size is known.
#pragma once

#include <QSize>

class SelectionViewModel;

namespace CustomCropSelection {

bool isCustomMode(int cropMode);
// Crop modes 1 and 2 find the document themselves.
bool isAutomaticMode(int cropMode);
// No type yet or fewer than three corners.
bool isIncomplete(const SelectionViewModel& selection);
// For a custom crop mode: the type alone while the frame size is unknown, else a centred
// selection of that type.
void prepare(SelectionViewModel* selection, int cropMode, const QSize& frameSize);

}  // namespace CustomCropSelection
