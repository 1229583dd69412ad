/*
 * Shows a zone's layer as radio buttons and writes each choice straight into the shared property
 * set, then emits updated() so that the owner can repaint. It keeps no copy, so undoing the edits
 * on rejection is up to the caller.
 */
#include "output/PictureZonePropDialog.h"

#include "output/PictureLayerProperty.h"

namespace output {

PictureZonePropDialog::PictureZonePropDialog(std::shared_ptr<PropertySet> properties,
                                             QWidget* parent)
    : QDialog(parent), m_properties(std::move(properties)) {
  ui.setupUi(this);
  // The buttons are set before their signals are connected, so opening the dialog neither writes
  // to the zone nor emits updated(). A zone without the property is treated as None and checks no
  // button.
  const auto found = m_properties->find<PictureLayerProperty>();
  switch (found ? found->layer() : PictureLayerProperty::None) {
    case PictureLayerProperty::Eraser1:
      ui.eraser1->setChecked(true);
      break;
    case PictureLayerProperty::Painter2:
      ui.painter2->setChecked(true);
      break;
    case PictureLayerProperty::Eraser3:
      ui.eraser3->setChecked(true);
      break;
    case PictureLayerProperty::None:
      break;
  }
  connect(ui.eraser1, &QRadioButton::toggled, this, &PictureZonePropDialog::itemToggled);
  connect(ui.painter2, &QRadioButton::toggled, this, &PictureZonePropDialog::itemToggled);
  connect(ui.eraser3, &QRadioButton::toggled, this, &PictureZonePropDialog::itemToggled);
}

void PictureZonePropDialog::itemToggled(bool) {
  PictureLayerProperty::PictureLayer layer = PictureLayerProperty::None;
  // The layer comes from the button, not from its new state. When exclusive buttons switch, the
  // one going off signals first and the one going on last, so the new choice is what remains.
  const QObject* button = sender();
  if (button == ui.eraser1) {
    layer = PictureLayerProperty::Eraser1;
  } else if (button == ui.painter2) {
    layer = PictureLayerProperty::Painter2;
  } else if (button == ui.eraser3) {
    layer = PictureLayerProperty::Eraser3;
  }
  m_properties->locateOrCreate<PictureLayerProperty>()->setLayer(layer);
  emit updated();
}

}  // namespace output
