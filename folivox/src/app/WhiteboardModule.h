// The live picture as a whiteboard: annotations, screen capture and recording.
#pragma once

#include "app/BaseModule.h"

class ConfigService;
class OutputService;
class RecordingService;
class WhiteboardSettingsPanel;
class WhiteboardView;
class WhiteboardViewModel;

// Owns the view model, the drawing view and the panel, which are null until initialize() has run
// and are deleted in the destructor. The recording, output and configuration objects are only
// borrowed.
class WhiteboardModule : public BaseModule {
  Q_OBJECT

 public:
  explicit WhiteboardModule(QObject* parent = nullptr);
  ~WhiteboardModule() override;

  void setRecordingService(RecordingService* service) { recording_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  // Kept for initialize() to pass on. Once the module is running a new folder goes straight to the
  // view model, as ModuleManager::setSavePath() does; calling this setter then has no effect on
  // it.
  void setSavePath(const QString& folder) { savePath_ = folder; }
  void setConfigService(ConfigService* config) { config_ = config; }

  QString id() const override { return QStringLiteral("whiteboard"); }
  QString name() const override { return tr("展台"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/icons/whiteboard.svg")); }
  QString description() const override { return tr("实时展示画面，支持批注和录制"); }
  bool initialize() override;
  QWidget* overlay() const override;
  BaseViewModel* viewModel() const override;
  bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) override;

  WhiteboardSettingsPanel* settingsPanel() const { return panel_; }
  WhiteboardViewModel* whiteboardViewModel() const { return model_; }
  // The same object as overlay(), but with its own type, for callers that need the drawing
  // functions.
  WhiteboardView* view() const { return view_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  // Expects the view model and the view to exist, and returns without connecting if either is
  // null.
  void connectSignals();

  WhiteboardViewModel* model_ = nullptr;
  WhiteboardView* view_ = nullptr;
  WhiteboardSettingsPanel* panel_ = nullptr;
  RecordingService* recording_ = nullptr;
  OutputService* output_ = nullptr;
  ConfigService* config_ = nullptr;
  QString savePath_;
};
