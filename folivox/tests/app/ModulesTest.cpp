/*
 * Drives the photo, document, barcode, book and whiteboard modules the way a window would, by
 * calling initialize(), activate(), handleKeyPress() and deactivate(), and reads the outcome from
 * the view models and from QSignalSpy counts. No test runs an event loop, so each expected signal
 * has to arrive inside the call that causes it. Key presses come after activation wherever they
 * are expected to be handled. The tests about stored settings end the module's life in an inner
 * block, because its destructor does the saving, and then look into a ConfigService that outlives
 * it.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/BarcodeModule.h"
#include "app/BookModule.h"
#include "app/DocumentModule.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/ConfigService.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardView.h"

namespace {

// A module without view model, to see the base rules alone.
class BareModule : public BaseModule {
 public:
  QString id() const override { return "bare"; }
  QString name() const override { return "bare"; }
  QIcon icon() const override { return QIcon(); }
  bool initialize() override { return true; }
  QWidget* overlay() const override { return nullptr; }
  // Count the hook calls themselves, so a test can tell a skipped hook from a skipped signal.
  int activations = 0;
  int deactivations = 0;

 protected:
  void onActivate() override { ++activations; }
  void onDeactivate() override {
    EXPECT_TRUE(isActive());  // the hook runs while still active
    ++deactivations;
  }
};

// Repeated calls must change nothing: deactivate() on a module that was never active emits no
// signal, and the second activate() adds neither a signal nor a hook call. shutdown() on an active
// module has to go through the normal deactivation, which is why one signal and one onDeactivate()
// are expected although deactivate() had no effect earlier.
TEST(BaseModule, ActivationIsIdempotentAndWorksWithoutAViewModel) {
  BareModule module;
  QSignalSpy activated(&module, &BaseModule::activated);
  QSignalSpy deactivated(&module, &BaseModule::deactivated);
  module.deactivate();
  EXPECT_EQ(deactivated.size(), 0);
  module.activate();
  module.activate();
  EXPECT_EQ(activated.size(), 1);
  EXPECT_EQ(module.activations, 1);
  module.shutdown();
  EXPECT_FALSE(module.isActive());
  EXPECT_EQ(deactivated.size(), 1);
  EXPECT_EQ(module.deactivations, 1);
}

// Counts busy flips: an attempt without a camera frame goes busy and back at once.
int attemptsSeen(const QSignalSpy& busy) { return static_cast<int>(busy.size()) / 2; }

TEST(PhotoModule, KeysActOnlyWhileActiveAndCTogglesTheContinuousCapture) {
  PhotoModule module;
  ASSERT_TRUE(module.initialize());
  PhotoViewModel* model = module.photoViewModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(module.id(), "photo");
  EXPECT_EQ(module.settingsWidget(), nullptr);
  EXPECT_NE(module.settingsPanel(), nullptr);

  // The return value tells whether the module took the key. Before activation it must be false and
  // the countdown must not start either.
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_T, Qt::NoModifier));
  EXPECT_FALSE(model->isCountingDown());

  module.activate();
  EXPECT_TRUE(model->isActive());
  // Without a camera every capture attempt reports it.
  QSignalSpy errors(model, &BaseViewModel::errorOccurred);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Space, Qt::NoModifier));
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Return, Qt::ShiftModifier));
  // One error for Space and one for Return, so Return captures too and Shift does not keep it from
  // doing so.
  EXPECT_EQ(errors.size(), 2);

  EXPECT_TRUE(module.handleKeyPress(Qt::Key_C, Qt::NoModifier));
  EXPECT_TRUE(model->isContinuousCapturing());
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_C, Qt::NoModifier));
  EXPECT_FALSE(model->isContinuousCapturing());
  model->setContinuousMode(true);  // the preference on: C stops, also when nothing runs
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_C, Qt::NoModifier));
  EXPECT_FALSE(model->isContinuousCapturing());
  // Puts the preference back so that the countdown steps below run with continuous mode off.
  model->setContinuousMode(false);

  QSignalSpy ticks(model, &PhotoViewModel::countdownTick);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_T, Qt::NoModifier));
  EXPECT_TRUE(model->isCountingDown());
  // The first tick is sent from within the key press and carries the full count. Later ticks would
  // need a running event loop, so exactly one is seen here.
  ASSERT_EQ(ticks.size(), 1);
  EXPECT_EQ(ticks.at(0).at(0).toInt(), PhotoViewModel::kCountdownSeconds);
  // A key without a meaning is refused even while the module is active, which leaves it free for
  // other handlers.
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_X, Qt::NoModifier));

  // The last press of C left continuous capture stopped. It is started again so that the check
  // after deactivate() has something to prove.
  model->startContinuousCapture();
  module.deactivate();  // cancels the countdown and stops continuous capture
  EXPECT_FALSE(model->isCountingDown());
  EXPECT_FALSE(model->isContinuousCapturing());
  EXPECT_FALSE(model->isActive());
}

// The config, the settings model and the spy are declared outside the inner block, so they are
// still alive when the module's destructor uses them at the closing brace. The module is never
// deactivated by hand: going out of scope must be enough to store the folder.
TEST(PhotoModule, DestroyingItWritesThePhotoSettingsFirst) {
  ConfigService config;
  PhotoSettingsViewModel settings;
  settings.setSavePath("/somewhere/photos");
  QSignalSpy changed(&config, &ConfigService::configChanged);
  {
    PhotoModule module;
    module.setPhotoSettingsViewModel(&settings);
    module.setConfigService(&config);
    module.initialize();
    module.activate();
  }
  // More than one change may be reported, but the first has to be the photo section. The signal
  // names it with its full path, "Modules/Photo", while moduleConfig() takes the short name
  // "Photo".
  ASSERT_GE(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "Modules/Photo");
  EXPECT_EQ(config.moduleConfig("Photo").value("save_path").toString(), "/somewhere/photos");
}

// Shared by the document and book tests. Model needs cameraViewModel() and isAutoScanning()
// besides the busyChanged signal of BaseViewModel. The barcode module has a test of its own
// because its Space key is recognised by a toast instead of busy flips.
template <typename Module, typename Model>
void expectSpaceScans(Module& module, Model* model) {
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Space, Qt::NoModifier));  // inactive
  module.activate();
  // Created after activate(), so busy changes caused by the activation are not counted as a scan.
  QSignalSpy busy(model, &BaseViewModel::busyChanged);
  // Control is held on purpose: modifiers must not keep Space from scanning.
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Space, Qt::ControlModifier));
  EXPECT_EQ(attemptsSeen(busy), 1);
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Return, Qt::NoModifier));
  // Compares pointers: the modules work on the one shared camera model, not on cameras of their
  // own.
  EXPECT_EQ(model->cameraViewModel(), SharedCameraViewModel::instance());
  module.deactivate();
  EXPECT_FALSE(model->isAutoScanning());
}

TEST(DocumentModule, SpaceScansAndTheIdCardCacheHoldsTwo) {
  DocumentModule module;
  ASSERT_TRUE(module.initialize());
  expectSpaceScans(module, module.documentViewModel());
  EXPECT_EQ(module.idCardCache()->maxCount(), DocumentModule::kIdCardCacheLimit);
  EXPECT_TRUE(module.idCardCache()->cacheDirectory().endsWith("/cache/document_idc"));
  // The model must hold the very list the module hands out, otherwise the limit and folder checked
  // above would say nothing about the list the model uses.
  EXPECT_EQ(module.documentViewModel()->idCardCacheViewModel(), module.idCardCache());
}

// The document and barcode modules start from their default folder; the stored one must win,
// or the destructor's save would overwrite the user's choice with the default.
template <typename Module>
void expectStoredFolderKept(const QString& settingsName) {
  QTemporaryDir chosen;
  ConfigService config;
  // Stored before the module exists, as after an earlier run of the program.
  config.setModuleConfig(settingsName, QJsonObject{{"save_path", chosen.path()}});
  {
    Module module;
    // The config is handed over before initialize(), so the stored folder is available by the time
    // savePath() is checked.
    module.setConfigService(&config);
    ASSERT_TRUE(module.initialize());
    // The cast is unchecked, so this helper may only be used with modules whose view model derives
    // from ModuleViewModel.
    EXPECT_EQ(static_cast<ModuleViewModel*>(module.viewModel())->savePath(), chosen.path());
  }
  // Read after the module is gone, so this sees what its destructor left in the config.
  EXPECT_EQ(config.moduleConfig(settingsName).value("save_path").toString(), chosen.path());
}

TEST(DocumentModule, AStoredOutputFolderIsUsedAndKept) {
  // The name has to be the key under which the module itself stores its settings. With another one
  // the module would not find the chosen folder.
  expectStoredFolderKept<DocumentModule>("Document");
}

TEST(BarcodeModule, AStoredOutputFolderIsUsedAndKept) {
  expectStoredFolderKept<BarcodeModule>("Barcode");
}

TEST(BarcodeModule, SpaceScans) {
  BarcodeModule module;
  ASSERT_TRUE(module.initialize());
  BarcodeViewModel* model = module.barcodeViewModel();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Space, Qt::NoModifier));  // inactive
  module.activate();
  QSignalSpy toasts(model, &BarcodeViewModel::toastRequested);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Space, Qt::ControlModifier));
  ASSERT_EQ(toasts.size(), 1);  // this module was given no barcode reader
  // The expected text is the source string, so this holds only while no translation is installed
  // in the test process.
  EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("条码识别功能不可用"));
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(model->cameraViewModel(), SharedCameraViewModel::instance());
  // Started by hand so that deactivate() has a running scan to stop.
  model->startAutoScan();
  module.deactivate();
  EXPECT_FALSE(model->isAutoScanning());
  EXPECT_FALSE(model->isActive());
  EXPECT_EQ(module.settingsWidget(), nullptr);
}

TEST(BookModule, SpaceScans) {
  BookModule module;
  ASSERT_TRUE(module.initialize());
  expectSpaceScans(module, module.bookViewModel());
  EXPECT_TRUE(module.cacheList()->cacheDirectory().endsWith("/cache/book"));
}

TEST(WhiteboardModule, KeysForCaptureFreezeUndoRedoAndClear) {
  WhiteboardModule module;
  ASSERT_TRUE(module.initialize());
  WhiteboardViewModel* model = module.whiteboardViewModel();
  WhiteboardView* view = module.view();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(module.overlay(), view);
  module.activate();
  // Pencil is the tool after every activation, also when another one was chosen before leaving.
  EXPECT_EQ(view->tool(), AnnotationTool::Pencil);

  QSignalSpy undo(model, &WhiteboardViewModel::undoRequested);
  QSignalSpy redo(model, &WhiteboardViewModel::redoRequested);
  QSignalSpy clear(model, &WhiteboardViewModel::clearRequested);
  QSignalSpy cleared(view, &WhiteboardView::annotationsCleared);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Z, Qt::ControlModifier));
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Z, Qt::NoModifier));
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_Z, Qt::ShiftModifier));
  // One signal each shows that Control+Shift+Z is redo alone and does not count as an undo as
  // well. The two presses without Control added nothing.
  EXPECT_EQ(undo.size(), 1);
  EXPECT_EQ(redo.size(), 1);

  // Sets all three flags to true first. Without this the checks after Delete would pass even if
  // clearing reset nothing.
  model->setHasAnnotations(true);
  model->updateUndoState(true, true);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Delete, Qt::NoModifier));
  EXPECT_EQ(clear.size(), 1);
  EXPECT_EQ(cleared.size(), 1);  // wired through to the view
  EXPECT_FALSE(model->hasAnnotations());
  EXPECT_FALSE(model->canUndo());
  EXPECT_FALSE(model->canRedo());

  // Space captures; without a camera the capture reports it.
  QSignalSpy errors(model, &BaseViewModel::errorOccurred);
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_Space, Qt::NoModifier));
  ASSERT_EQ(errors.size(), 1);

  // Freezing works without a camera picture, so the release on deactivate() can be tested here.
  EXPECT_TRUE(module.handleKeyPress(Qt::Key_F, Qt::NoModifier));
  EXPECT_TRUE(model->isFrozen());
  module.deactivate();  // a frozen picture is released on leaving
  EXPECT_FALSE(model->isFrozen());
  EXPECT_FALSE(module.settingsPanel()->isRecordingShown());
  EXPECT_FALSE(module.handleKeyPress(Qt::Key_F, Qt::NoModifier));
}

TEST(WhiteboardModule, TheToolChosenBeforeLeavingCanBeChosenAgainAfterComingBack) {
  WhiteboardModule module;
  ASSERT_TRUE(module.initialize());
  WhiteboardViewModel* model = module.whiteboardViewModel();
  WhiteboardView* view = module.view();
  module.activate();
  model->setCurrentTool(static_cast<int>(AnnotationTool::Arrow));
  EXPECT_EQ(view->tool(), AnnotationTool::Arrow);
  module.deactivate();
  module.activate();
  EXPECT_EQ(view->tool(), AnnotationTool::Pencil);
  // View and model must both return to Pencil. If the model still held Arrow, choosing Arrow again
  // would be no change to it, and a setter that skips equal values would leave the view on Pencil.
  EXPECT_EQ(model->currentTool(), static_cast<int>(AnnotationTool::Pencil));
  model->setCurrentTool(static_cast<int>(AnnotationTool::Arrow));
  EXPECT_EQ(view->tool(), AnnotationTool::Arrow);
}

}  // namespace
