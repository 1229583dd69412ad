/*
 * Stores the text as the slider's tooltip and shows it at once, with the cursor's position clamped
 * to the slider's width.
 */
#include "output/SliderToolTip.h"

#include <QCursor>
#include <QSlider>
#include <QToolTip>
#include <algorithm>

namespace output {

void showSliderToolTip(QSlider* slider, const QString& text) {
  slider->setToolTip(text);
  const int x = std::clamp(slider->mapFromGlobal(QCursor::pos()).x(), 0, slider->width());
  QToolTip::showText(slider->mapToGlobal(QPoint(x, slider->height() / 2)), text, slider);
}

}  // namespace output
