// What the module manager and the main window drive a module through.
#pragma once

#include <QIcon>
#include <QString>
#include <Qt>

class BaseViewModel;
class QWidget;

class IModule {
 public:
  virtual ~IModule() = default;

  virtual QString id() const = 0;
  virtual QString name() const = 0;
  virtual QIcon icon() const = 0;
  virtual QString description() const = 0;
  virtual bool initialize() = 0;
  virtual void shutdown() = 0;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
  virtual bool isActive() const = 0;
  virtual QWidget* overlay() const = 0;
  // Every module offers its settings panel through an accessor of its own class instead.
  virtual QWidget* settingsWidget() const = 0;
  virtual QWidget* auxiliaryWidget() const = 0;
  virtual BaseViewModel* viewModel() const = 0;
  // True when the module consumed the key.
  virtual bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) = 0;
};
