/*
 * Checks the binding that disables a panel's scan options while its view model is busy and lets a
 * predicate decide about the capture button. The binding finds the options by object name below
 * the panel and listens to the model's busy state and the button's toggles. The tests change these
 * inputs and read the enabled flags straight away, without running the event loop. Binding a panel
 * again replaces the earlier binding.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "viewmodels/BaseViewModel.h"
#include "views/shared/ScanControlsBinding.h"

namespace {

// Makes the inherited busy switches callable, so the tests can play the part of a scan.
class BusyViewModel : public BaseViewModel {
 public:
  using BaseViewModel::beginScanProcessing;
  using BaseViewModel::endScanProcessing;
  using BaseViewModel::setBusy;
};

// A settings panel with its scan options (holding a combo box, one level down) and its
// capture button.
class ScanControlsBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&panel);
    auto* group = new QWidget(&panel);
    layout->addWidget(group);
    options = new QWidget(group);
    // bindScanControls() is not given this widget; the name is how it finds it, even one level
    // down.
    options->setObjectName(QStringLiteral("scanOptions"));
    combo = new QComboBox(options);
    combo->addItems({QStringLiteral("手动"), QStringLiteral("自动")});
    capture = new QPushButton(QStringLiteral("拍照"), &panel);
    capture->setObjectName(QStringLiteral("photoButton"));
    capture->setCheckable(true);
    layout->addWidget(capture);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  }

  QWidget panel;
  QWidget* options = nullptr;
  QComboBox* combo = nullptr;
  QPushButton* capture = nullptr;
  // Declared last and so destroyed first: at the end of each test the model goes while the panel
  // and any binding on it still exist.
  BusyViewModel viewModel;
};

TEST_F(ScanControlsBindingTest, BusyClosesOpenListsAndDisablesTheOptions) {
  bindScanControls(&panel, &viewModel, capture, [] { return false; });
  EXPECT_TRUE(options->isEnabled());
  // The list is its own popup window, so it is opened first to show that going busy closes it as
  // well as disabling the combo box.
  combo->showPopup();
  ASSERT_TRUE(combo->view()->isVisible());
  viewModel.setBusy(true);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_FALSE(options->isEnabled());
  EXPECT_FALSE(capture->isEnabled());
  viewModel.setBusy(false);
  EXPECT_TRUE(options->isEnabled());
  EXPECT_TRUE(capture->isEnabled());
  // A running scan's processing counts as busy too.
  viewModel.beginScanProcessing();
  EXPECT_FALSE(options->isEnabled());
  viewModel.endScanProcessing();
  EXPECT_TRUE(options->isEnabled());
}

TEST_F(ScanControlsBindingTest, WhileBusyTheButtonFollowsThePredicateAndAnEmptyOneIsFalse) {
  const struct {
    const char* name;
    // Calling an empty std::function throws, so the binding has to test for one; while busy it
    // then counts as false.
    std::function<bool()> predicate;
    bool busy;
    bool enabled;
  } cases[] = {
      {"idle, false", [] { return false; }, false, true},
      {"idle, empty", {}, false, true},
      {"busy, true", [] { return true; }, true, true},
      {"busy, false", [] { return false; }, true, false},
      {"busy, empty", {}, true, false},
  };
  for (const auto& c : cases) {
    // Busy is set before binding, so the binding must apply the current state at once instead of
    // waiting for the next signal.
    viewModel.setBusy(c.busy);
    bindScanControls(&panel, &viewModel, capture, c.predicate);
    EXPECT_EQ(capture->isEnabled(), c.enabled) << c.name;
    EXPECT_EQ(options->isEnabled(), !c.busy) << c.name;
  }
}

TEST_F(ScanControlsBindingTest, TogglingTheButtonWhileBusyReEvaluatesAtOnce) {
  // A non-manual mode: the button stops the running capture while it is checked.
  bindScanControls(&panel, &viewModel, capture, [this] { return capture->isChecked(); });
  capture->setChecked(true);
  viewModel.setBusy(true);
  EXPECT_TRUE(capture->isEnabled());
  // The model sends nothing here; the toggle alone has to make the binding ask the predicate
  // again.
  capture->setChecked(false);
  EXPECT_FALSE(capture->isEnabled());
  viewModel.setBusy(false);
  EXPECT_TRUE(capture->isEnabled());
}

TEST_F(ScanControlsBindingTest, DestroyingTheViewModelReEnablesEverything) {
  // On the heap so that it can be deleted while busy. No signal for the end of the work will
  // follow, so its destruction has to free the controls.
  auto* doomed = new BusyViewModel;
  bindScanControls(&panel, doomed, capture, [] { return false; });
  doomed->setBusy(true);
  ASSERT_FALSE(options->isEnabled());
  ASSERT_FALSE(capture->isEnabled());
  delete doomed;
  EXPECT_TRUE(options->isEnabled());
  EXPECT_TRUE(capture->isEnabled());
}

TEST_F(ScanControlsBindingTest, BindingTwiceLeavesOneBindingThatRunsOncePerSignal) {
  int firstCalls = 0;
  int secondCalls = 0;
  bindScanControls(&panel, &viewModel, capture, [&firstCalls] {
    ++firstCalls;
    return true;
  });
  bindScanControls(&panel, &viewModel, capture, [&secondCalls] {
    ++secondCalls;
    return true;
  });
  const auto bindings = panel.findChildren<QObject*>(QStringLiteral("scanControlsBinding"),
                                                     Qt::FindDirectChildrenOnly);
  // No events were processed since the second call, so the first binding must be gone from the
  // panel's children by the time that call returns.
  EXPECT_EQ(bindings.size(), 1);
  viewModel.setBusy(true);
  // Still 0 before this signal: while idle the button is enabled without asking the predicate, so
  // binding alone makes no call.
  EXPECT_EQ(secondCalls, 1);
  capture->toggle();
  EXPECT_EQ(secondCalls, 2);
  // The first predicate was never asked, neither while it was bound nor after being replaced.
  EXPECT_EQ(firstCalls, 0);
}

TEST_F(ScanControlsBindingTest, MissingPiecesGetOnlyTheRulesThatApply) {
  // No view model: only the button's toggles are followed, and nothing counts as busy.
  bindScanControls(&panel, nullptr, capture, [] { return false; });
  capture->toggle();
  EXPECT_TRUE(capture->isEnabled());
  EXPECT_TRUE(options->isEnabled());

  // No button: the options rule alone.
  bindScanControls(&panel, &viewModel, nullptr, [] { return false; });
  viewModel.setBusy(true);
  EXPECT_FALSE(options->isEnabled());
  EXPECT_TRUE(capture->isEnabled());
  viewModel.setBusy(false);

  // No options widget: the button rule alone.
  QWidget bare;
  QPushButton button(&bare);
  BusyViewModel other;
  // This panel has no child named "scanOptions". The options of the fixture's panel must stay as
  // they are, since the search covers only the panel passed in.
  bindScanControls(&bare, &other, &button, [] { return false; });
  other.setBusy(true);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_TRUE(options->isEnabled());
}

}  // namespace
