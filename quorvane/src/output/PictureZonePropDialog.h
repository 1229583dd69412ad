#pragma once

#include <QDialog>
#include <memory>

#include "output/ui_PictureZonePropDialog.h"
#include "zones/PropertySet.h"

namespace output {

// Chooses how a picture zone changes the picture mask; edits the zone's property set in place.
class PictureZonePropDialog : public QDialog {
  Q_OBJECT

 public:
  PictureZonePropDialog(std::shared_ptr<PropertySet> properties, QWidget* parent = nullptr);

  Ui::PictureZonePropDialog ui;

 signals:
  void updated();

 private slots:
  void itemToggled(bool selected);

 private:
  std::shared_ptr<PropertySet> m_properties;
};

}  // namespace output
