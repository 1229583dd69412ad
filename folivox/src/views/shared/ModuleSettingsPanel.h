// Base of the modules' settings panels: the titled column the main window shows on the right.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

class ModuleSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  ModuleSettingsPanel(const QString& title, QWidget* parent);

 protected:
  QVBoxLayout* contentLayout() const { return content_; }

 private:
  QVBoxLayout* content_;
};
