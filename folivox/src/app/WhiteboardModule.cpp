/*
 * Joins a drawing view to the whiteboard view model and keeps the two in step. Tool settings and
 * the clear, undo and redo requests go from the view model to the view; the view reports changes
 * back, and the view model then updates its annotation flag, undo state and snapshot. initialize()
 * builds and connects both before it loads the settings. Activation starts with the pencil, and
 * deactivation ends a recording and lifts a freeze.
 */
#include "app/WhiteboardModule.h"

#include "viewmodels/modules/WhiteboardViewModel.h"
#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardView.h"

WhiteboardModule::WhiteboardModule(QObject* parent) : BaseModule(parent) {}

WhiteboardModule::~WhiteboardModule() {
  // Must come first, as the view model is deleted further down.
  if (model_ != nullptr && config_ != nullptr) model_->saveConfig(config_);
  shutdown();
  delete panel_;
  delete view_;
  delete model_;
}

QWidget* WhiteboardModule::overlay() const { return view_; }
BaseViewModel* WhiteboardModule::viewModel() const { return model_; }

bool WhiteboardModule::initialize() {
  if (isInitialized()) return true;
  model_ = new WhiteboardViewModel(this);
  model_->setCameraViewModel(cameraViewModel());
  model_->setImageListViewModel(imageListViewModel());
  model_->setRecordingService(recording_);
  model_->setOutputService(output_);
  // With no folder set, the view model keeps its own value.
  if (!savePath_.isEmpty()) model_->setSavePath(savePath_);
  view_ = new WhiteboardView;
  model_->setView(view_);
  panel_ = new WhiteboardSettingsPanel;
  panel_->setViewModel(model_);
  connectSignals();
  // Loading after connectSignals() lets tool settings signalled during the load reach the view.
  // The panel is updated after that, so it shows the loaded values.
  if (config_ != nullptr) model_->loadConfig(config_);
  panel_->updateUIFromViewModel();
  setInitialized();
  return true;
}

void WhiteboardModule::connectSignals() {
  if (model_ == nullptr || view_ == nullptr) return;
  // The view is the context object, so Qt drops this connection when the view is deleted and the
  // lambda cannot run on a dead view.
  connect(model_, &WhiteboardViewModel::toolSettingsChanged, view_,
          [this](AnnotationTool tool, const QColor& pen, int width, const QColor& fill) {
            view_->setTool(tool);
            view_->setPenColor(pen);
            view_->setPenWidth(width);
            view_->setFillColor(fill);
          });
  connect(model_, &WhiteboardViewModel::clearRequested, view_, &WhiteboardView::clearAnnotations);
  connect(model_, &WhiteboardViewModel::undoRequested, view_, &WhiteboardView::undo);
  connect(model_, &WhiteboardViewModel::redoRequested, view_, &WhiteboardView::redo);
  // Asks the view for its present state instead of tracking changes, so one function serves a new
  // annotation as well as undo and redo.
  const auto refresh = [this] {
    model_->setHasAnnotations(view_->hasAnnotations());
    model_->updateUndoState(view_->canUndo(), view_->canRedo());
    model_->updateAnnotationSnapshot();
  };
  connect(view_, &WhiteboardView::annotationAdded, model_, refresh);
  // Undo and redo change what is shown and what can be undone: the same refresh.
  connect(view_, &WhiteboardView::historyChanged, model_, refresh);
  // After a clear, nothing is left to undo or redo as far as the view model is told; the view is
  // not asked.
  connect(view_, &WhiteboardView::annotationsCleared, model_, [this] {
    model_->setHasAnnotations(false);
    model_->updateUndoState(false, false);
    model_->updateAnnotationSnapshot();
  });
}

void WhiteboardModule::onActivate() {
  // The view model's tool goes back to the pencil with the view's: were it left on the tool
  // chosen before, choosing that tool again would be "no change" and the view would stay on
  // the pencil.
  if (model_ != nullptr) model_->setCurrentTool(static_cast<int>(AnnotationTool::Pencil));
  if (view_ != nullptr) view_->setTool(AnnotationTool::Pencil);
}

void WhiteboardModule::onDeactivate() {
  if (model_ != nullptr) {
    // A recording must not run on while another module is current.
    if (model_->isRecording()) model_->stopRecording();
    // toggleFreeze() flips the state, so without the test leaving an unfrozen picture would freeze
    // it.
    if (model_->isFrozen()) model_->toggleFreeze();
  }
  if (panel_ != nullptr) panel_->resetRecordingState();
}

bool WhiteboardModule::handleKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  if (!isActive() || model_ == nullptr) return false;
  switch (key) {
    case Qt::Key_Space:
      model_->captureScreen();
      return true;
    case Qt::Key_F:
      model_->toggleFreeze();
      return true;
    case Qt::Key_Z:
      // Plain Z is handed back as unused. Ctrl+Z undoes, and Ctrl+Shift+Z passes this test and
      // then redoes.
      if (!(modifiers & Qt::ControlModifier)) return false;
      if (modifiers & Qt::ShiftModifier) {
        model_->redo();
      } else {
        model_->undo();
      }
      return true;
    case Qt::Key_Delete:
      model_->clearAnnotations();
      return true;
    default:
      return false;
  }
}
