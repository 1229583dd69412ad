/*
 * Drives the pedal settings page and its learning panel with a fake keyboard, so that plugging and
 * key presses run through the listener the page reads. Tests either bind F5 directly on the
 * listener or go through the page's learn button, whose panel they operate from a timer while the
 * click is still being handled. The last tests cover the pedal animation: its pose as a function
 * of time, when it runs, and the pixels it paints.
 */
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "evdev/fake/FakeKeyboardInput.h"
#include "services/ConfigService.h"
#include "services/ScanPedalInput.h"
#include "utils/AppPaths.h"
#include "views/ThemeManager.h"
#include "views/settings/PedalDemo.h"
#include "views/settings/ScanPedalSettingsPage.h"
#include "views/shared/ModalPanel.h"

using platform::evdev::FakeKeyboardInput;

namespace {

// Gives null once the panel is closed too: a hidden panel may still exist, so the name alone is
// not enough.
ModalPanel* learningPanel() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "scanPedalLearning" && widget->isVisible()) {
      return qobject_cast<ModalPanel*>(widget);
    }
  }
  return nullptr;
}

class ScanPedalSettingsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(AppPaths::configDir()).removeRecursively();
    QDir().mkpath(AppPaths::configDir());
    auto owned = std::make_unique<FakeKeyboardInput>();
    keyboards = owned.get();
    pedalDevice = keyboards->plug("usb-0:2:1.0/Pedal", "VID_0C45&PID_7403", "S1", "FootSwitch");
    input = std::make_unique<ScanPedalInput>(
        &window, [] { return true; }, nullptr, true, std::move(owned));
    input->setConfigService(&config);
    window.resize(700, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Binds F5 without the page. The order matters: the press becomes a candidate while learning is
  // on, and accepting turns it into the binding. An ASSERT here leaves just this helper, so the
  // calling test runs on.
  void bindPedal() {
    ASSERT_TRUE(input->startLearning([] { return true; }));
    keyboards->press(pedalDevice, KEY_F5);
    ASSERT_TRUE(input->acceptLearnedBinding());
  }

  // Clicks the learn button and runs `inside` once the learning panel is up; a stuck panel is
  // closed after a while so that a failing test ends.
  void learnWith(ScanPedalSettingsPage& page, std::function<void(ModalPanel*)> inside) {
    // The timer is armed before the click because the click returns when the panel has closed; the
    // zero delay lets it fire in the event loop that runs meanwhile. References stay valid since
    // learnWith is still on the stack.
    QTimer::singleShot(0, &page, [&, inside] {
      ModalPanel* panel = learningPanel();
      ASSERT_NE(panel, nullptr);
      QTimer::singleShot(10000, panel, [panel] { panel->hide(); });
      panel->activateWindow();
      // Activation is asynchronous, and presses made while another window is active are not
      // learned, so `inside` has to wait until the panel is active.
      EXPECT_TRUE(QTest::qWaitFor([panel] { return QApplication::activeWindow() == panel; }));
      inside(panel);
    });
    page.findChild<QPushButton*>("learnScanPedal")->click();
  }

  template <typename T>
  T* child(QWidget& page, const char* name) {
    return page.findChild<T*>(name);
  }

  // Members are destroyed in reverse order: the listener goes first, while the config and window
  // it was given still exist.
  QWidget window;
  ConfigService config;
  FakeKeyboardInput* keyboards = nullptr;
  std::uint64_t pedalDevice = 0;
  std::unique_ptr<ScanPedalInput> input;
};

TEST_F(ScanPedalSettingsPageTest, WithoutAListenerEverythingIsOffAndSaysSo) {
  ScanPedalSettingsPage page(nullptr, &window);
  EXPECT_FALSE(child<QCheckBox>(page, "enableScanPedal")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(page, "learnScanPedal")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(page, "clearScanPedal")->isEnabled());
  EXPECT_EQ(child<QLabel>(page, "scanPedalState")->text(), "●  此平台暂不支持脚踏板绑定");
  EXPECT_EQ(child<QLabel>(page, "scanPedalDevice")->text(), "—");
  page.runLearningDialog();  // does nothing
  EXPECT_EQ(learningPanel(), nullptr);
}

TEST_F(ScanPedalSettingsPageTest, AReadyPedalShowsItsBindingAndTheSwitchColoursTheState) {
  bindPedal();
  input->setEnabled(false);
  ScanPedalSettingsPage page(input.get(), &window);
  QLabel* state = child<QLabel>(page, "scanPedalState");
  EXPECT_EQ(state->text(), "●  已停用");
  const QString subColour = ThemeManager::textSubColor().name();
  EXPECT_TRUE(state->styleSheet().startsWith("color:" + subColour + ";"))
      << state->styleSheet().toStdString();
  EXPECT_EQ(child<QLabel>(page, "scanPedalDevice")->text(), "FootSwitch");
  EXPECT_EQ(child<QLabel>(page, "scanPedalDevice")->toolTip(), "usb-0:2:1.0/Pedal");
  EXPECT_EQ(child<QLabel>(page, "scanPedalKey")->text(), "F5");
  EXPECT_EQ(child<QPushButton>(page, "learnScanPedal")->text(), "重新学习");
  EXPECT_TRUE(child<QPushButton>(page, "clearScanPedal")->isEnabled());

  child<QCheckBox>(page, "enableScanPedal")->click();
  EXPECT_TRUE(input->isEnabled());
  QColor tint = ThemeManager::successColor();
  tint.setAlpha(18);
  EXPECT_EQ(state->text(), "●  已连接");
  EXPECT_EQ(state->styleSheet(),
            QString("color:%1;background:%2;border-radius:10px;padding:4px 10px;")
                .arg(ThemeManager::successColor().name(), tint.name(QColor::HexArgb)));

  // A change made elsewhere moves the check box without reaching the listener again.
  QSignalSpy toggled(child<QCheckBox>(page, "enableScanPedal"), &QCheckBox::toggled);
  input->setEnabled(false);
  EXPECT_FALSE(child<QCheckBox>(page, "enableScanPedal")->isChecked());
  // setChecked emits toggled on a change unless signals are blocked, so a zero count beside the
  // cleared box shows that the page held the signal back.
  EXPECT_EQ(toggled.count(), 0);

  child<QPushButton>(page, "clearScanPedal")->click();
  EXPECT_FALSE(input->binding().isValid());
  EXPECT_EQ(state->text(), "●  未绑定");
  EXPECT_EQ(child<QLabel>(page, "scanPedalKey")->text(), "—");
  EXPECT_EQ(child<QPushButton>(page, "learnScanPedal")->text(), "开始学习");
  EXPECT_FALSE(child<QPushButton>(page, "clearScanPedal")->isEnabled());
}

TEST_F(ScanPedalSettingsPageTest, APressInTheLearningPanelIsShownAndUsed) {
  ScanPedalSettingsPage page(input.get(), &window);
  // Each flag starts at the opposite of what is expected below, so the checks fail if the lambda
  // does not run.
  bool learnEnabled = true;
  bool clearEnabled = true;
  QString stage;
  QString learned;
  bool demoReady = false;
  bool demoAnimating = true;
  learnWith(page, [&](ModalPanel* panel) {
    learnEnabled = child<QPushButton>(page, "learnScanPedal")->isEnabled();
    clearEnabled = child<QPushButton>(page, "clearScanPedal")->isEnabled();
    auto* use = panel->findChild<QPushButton*>("useScanPedalBinding");
    EXPECT_FALSE(use->isEnabled());
    keyboards->press(pedalDevice, KEY_F8);
    EXPECT_TRUE(use->isEnabled());
    stage = panel->findChild<QLabel*>("scanPedalLearningStage")->text();
    learned = panel->findChild<QLabel*>("learnedScanPedal")->text();
    auto* demo = panel->findChild<PedalDemo*>("scanPedalDemo");
    demoReady = demo->property("ready").toBool();
    demoAnimating = demo->property("animating").toBool();
    use->click();
  });
  EXPECT_FALSE(learnEnabled);
  EXPECT_FALSE(clearEnabled);
  EXPECT_EQ(stage, "已识别");
  EXPECT_EQ(learned, "设备：FootSwitch\n按键：F8\n请确认这是你的脚踏板。");
  EXPECT_TRUE(demoReady);
  EXPECT_FALSE(demoAnimating);
  EXPECT_EQ(learningPanel(), nullptr);
  EXPECT_FALSE(input->isLearning());
  EXPECT_EQ(ScanPedalInput::keyDisplayName(input->binding()), "F8");
  EXPECT_EQ(child<QLabel>(page, "scanPedalState")->text(), "●  已连接");
}

TEST_F(ScanPedalSettingsPageTest, ATimeOutClosesThePanelAndKeepsTheBinding) {
  bindPedal();
  ScanPedalSettingsPage page(input.get(), &window);
  // Emits the signal by hand instead of waiting for the real time-out. The test does not stop the
  // learning itself, so that is left to the page.
  learnWith(page, [&](ModalPanel*) { emit input->learningTimedOut(); });
  EXPECT_EQ(learningPanel(), nullptr);
  EXPECT_FALSE(input->isLearning());
  QLabel* message = nullptr;
  for (QLabel* label : page.findChildren<QLabel*>()) {
    if (label->text() == "学习超时，原绑定未更改，请重试。") message = label;
  }
  ASSERT_NE(message, nullptr);
  // isHidden reads the label's own flag; isVisible would be false either way, because the test
  // does not show the page.
  EXPECT_FALSE(message->isHidden());
  EXPECT_EQ(child<QLabel>(page, "scanPedalKey")->text(), "F5");
}

TEST_F(ScanPedalSettingsPageTest, APressWhileAnotherWindowIsActiveIsNotLearned) {
  ScanPedalSettingsPage page(input.get(), &window);
  QWidget other;
  bool confirmed = true;
  learnWith(page, [&](ModalPanel* panel) {
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    keyboards->press(pedalDevice, KEY_F8);
    confirmed = input->isCandidateConfirmed();
    panel->reject();
  });
  EXPECT_FALSE(confirmed);
  EXPECT_FALSE(input->binding().isValid());
}

TEST(PedalDemoTest, TheCycleMovesTheFootAndTheSteps) {
  // Time is a fraction of one cycle and wraps: 1.3 gives the pose of 0.3. The row at 0.5 follows
  // the smoothstep u * u * (3 - 2u): with u = 0.08 / 0.26, about 0.308, it gives 0.226, so the
  // press is down to about 0.774. That fits a release starting at 0.42 and lasting 0.26, whose
  // midpoint 0.55 has press 0.5, as the next row says.
  const struct {
    double t;
    double press;
    int step;
  } cases[] = {
      {0.0, 0.0, 0},  {0.11, 0.5, 0},
      {0.3, 1.0, 0},  {0.5, 1.0 - (0.08 / 0.26) * (0.08 / 0.26) * (3 - 2 * (0.08 / 0.26)), 1},
      {0.55, 0.5, 1}, {0.7, 0.0, 1},
      {0.99, 0.0, 1}, {1.3, 1.0, 0}};
  for (const auto& c : cases) {
    const PedalDemo::Pose pose = PedalDemo::poseAt(c.t, false);
    EXPECT_NEAR(pose.press, c.press, 1e-3) << c.t;
    EXPECT_EQ(pose.activeStep, c.step) << c.t;
  }
  // Ready overrides the time: 0.3 is a full press in the table above, but here the foot is up and
  // the third step is lit.
  const PedalDemo::Pose ready = PedalDemo::poseAt(0.3, true);
  EXPECT_EQ(ready.press, 0.0);
  EXPECT_EQ(ready.activeStep, 2);
}

TEST(PedalDemoTest, ShowingAnimatesUnlessReadyAndHidingStops) {
  PedalDemo demo;
  EXPECT_EQ(demo.sizeHint(), QSize(440, 220));
  EXPECT_FALSE(demo.property("animating").toBool());
  demo.show();
  EXPECT_TRUE(demo.isAnimating());
  EXPECT_TRUE(demo.property("animating").toBool());
  demo.hide();
  EXPECT_FALSE(demo.isAnimating());
  demo.setReady(true);
  EXPECT_TRUE(demo.property("ready").toBool());
  demo.show();
  EXPECT_FALSE(demo.isAnimating());
}

TEST(PedalDemoTest, AWideWidgetDrawsTheCanvasCentredAndReadyShowsTheCheckMark) {
  PedalDemo demo;
  // Twice the hinted width at the hinted height: the scale is the smaller of 880 / 440 and 220 /
  // 220, and the spare 440 pixels split into two margins of 220.
  QImage image(880, 220, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and the alpha checks below read ones the painter
  // should leave alone.
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    demo.paintPose(painter, image.size(), PedalDemo::poseAt(0.0, true));
  }
  // Scale 1, shifted right by 220: nothing left of the canvas, nothing right of it.
  for (int y = 0; y < 220; y += 4) {
    EXPECT_EQ(qAlpha(image.pixel(219, y)), 0) << y;
    EXPECT_EQ(qAlpha(image.pixel(661, y)), 0) << y;
  }
  const auto opaque = [&](double x, double y) {
    return QColor(image.pixel(static_cast<int>(220 + x), static_cast<int>(y))).name();
  };
  // Step 3 sits 240 to the right of step 1 at x = 74. Sampling 6 up and left of it reads image
  // pixel (528, 195).
  EXPECT_EQ(opaque(74 + 240 - 6, 201 - 6), ThemeManager::primaryColor().name());  // step 3 lit
  EXPECT_EQ(opaque(74 - 6, 201 - 6), ThemeManager::bgHoverColor().name());
  EXPECT_EQ(opaque(335, 99), ThemeManager::successColor().name());  // on the check mark
}

}  // namespace
