// Pixel routines of the book page output. Reentrant, no state.
#pragma once

#include <QImage>

namespace BookPageComposition {

// Pastes the pictures of `tone` (the flattened page) back into `base` (its finished page, at a
// whole multiple 1..8 of the tone's size) where `mask` (at the tone's size) is set; in grey
// when `grey`. A null mask or one without set pixels returns the base unchanged; sizes that do
// not match give a null image.
QImage composePictureTone(const QImage& base, const QImage& tone, const QImage& mask, bool grey);

// Repaints the outer-paper cells of `mask` in `page` with the paper beside them (to the right
// for a mask at the page's left edge, else to the left). The mask's offset is its left edge in
// the page. Returns the number of changed pixels.
unsigned cleanOuterEdge(QImage& page, const QImage& mask);

}  // namespace BookPageComposition
