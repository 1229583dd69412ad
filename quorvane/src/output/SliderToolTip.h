#pragma once

class QSlider;
class QString;

namespace output {

// Shows the slider's value as its tooltip at once: beside the cursor, on the slider's middle.
void showSliderToolTip(QSlider* slider, const QString& text);

}  // namespace output
