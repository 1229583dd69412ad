// Every dialog in English: with the translation the language menu loads for "English", no text
// of the settings dialog (every page, the pedal learning panel), the camera properties, the
// Wi-Fi cameras dialog, the update dialog, the message box or the image preview stays in the
// Chinese of the sources, in the states a user meets them in. Every stray text is named with
// its widget.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "FakeSdk.h"
#include "SettingsFakes.h"
#include "evdev/fake/FakeKeyboardInput.h"
#include "services/CameraService.h"
#include "services/ConfigService.h"
#include "services/DiagnosticsService.h"
#include "services/ScanPedalInput.h"
#include "services/SystemPermissionService.h"
#include "support/InterfaceTexts.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/BookViewModel.h"
#include "views/LanguageTable.h"
#include "views/modules/book/BookSettingsPanel.h"
#include "views/settings/SettingsDialog.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/CameraPropertiesDialog.h"
#include "views/shared/ImagePreviewWindow.h"
#include "views/shared/UpdateDialog.h"
#include "views/shared/WatermarkPopup.h"
#include "views/shared/WifiDeviceDialog.h"

using folivox::testing::FakeSdk;
using folivox::testing::InterfaceTexts;
using folivox::testing::probeRecord;

namespace {

// Finds the row by its display name, because translationPath() takes the row's index. Without such
// a row the result is a null string, which names no file, and the assertion on load in SetUp stops
// the test.
QString englishTranslation() {
  const QVector<LanguageEntry>& entries = LanguageTable::entries();
  for (int i = 0; i < entries.size(); ++i) {
    if (entries[i].displayName == QLatin1String("English")) {
      return LanguageTable::translationPath(i);
    }
  }
  return QString();
}

QPushButton* buttonNamed(QWidget* root, const char* name) {
  return root->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Dialogs built in a test body are locals and are destroyed before window, their parent, so window
// never deletes them a second time.
class EnglishDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeSdk::instance().reset();
    // Files saved by one test are removed before the body of the next one runs.
    QDir(AppPaths::configDir()).removeRecursively();
    QDir().mkpath(AppPaths::configDir());
    ASSERT_TRUE(english.load(englishTranslation())) << englishTranslation().toStdString();
    // Installed before a test builds its dialogs, since a text fetched through tr() in a
    // constructor keeps the language of that moment.
    QCoreApplication::installTranslator(&english);
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    // The translator works on the whole application, and tests that expect the Chinese texts need
    // it gone.
    QCoreApplication::removeTranslator(&english);
    FakeSdk::instance().reset();
  }

  // Shows `widget` (a dialog shown, not run), lets it settle and reads it.
  void read(QWidget* widget) {
    // Events are processed between showing and reading, so that pending layout and queued updates
    // are done. One texts object serves the whole test: state after state is read into it, and
    // chinese() is asked afterwards.
    widget->show();
    QCoreApplication::processEvents();
    texts.read(widget);
  }

  QTranslator english;
  QWidget window;
  ConfigService config;
  InterfaceTexts texts;
};

TEST_F(EnglishDialogs, TheSettingsDialogOnEveryPageAndThePedalLearningPanel) {
  using folivox::testing::ScriptedPermissionPlatform;
  auto platform = std::make_unique<ScriptedPermissionPlatform>();
  // The service takes the platform over below, so this plain pointer is the way to change the
  // entries later. It holds only as long as the service lives.
  ScriptedPermissionPlatform* permissions = platform.get();
  // Three kinds can show three states at a time; the other three states follow in a second round
  // further down.
  permissions->entries = {{SystemPermissionKind::Camera, SystemPermissionState::Allowed,
                           SystemPermissionAction::None, false},
                          {SystemPermissionKind::Microphone, SystemPermissionState::NotRequested,
                           SystemPermissionAction::Request, false},
                          {SystemPermissionKind::InputMonitoring, SystemPermissionState::Denied,
                           SystemPermissionAction::OpenSettings, false}};
  SystemPermissionService permissionService(std::move(platform), nullptr);
  FakeSdk::instance().setDiagnostics({probeRecord("Doc Cam", "usb#1", 0x7),
                                      probeRecord("", "v4l#2", 0x8),
                                      probeRecord("Web Cam", "usb#3", 0x3)});
  DiagnosticsService diagnostics(nullptr, nullptr);
  auto keyboards = std::make_unique<platform::evdev::FakeKeyboardInput>();
  platform::evdev::FakeKeyboardInput* keys = keyboards.get();
  const std::uint64_t pedal = keys->plug("usb-0:2:1.0/Pedal", "VID_0C45&PID_7403", "S1", "Pedal");
  ScanPedalInput input(
      &window, [] { return true; }, nullptr, true, std::move(keyboards));
  input.setConfigService(&config);

  // Declared after the services and the input it is given, so it is destroyed before them.
  SettingsDialog dialog(&config, &window, &permissionService, &diagnostics, &input);
  read(&dialog);
  QWidget* navigation = dialog.findChild<QWidget*>(QStringLiteral("modalNavPanel"));
  ASSERT_NE(navigation, nullptr);
  for (QPushButton* page : navigation->findChildren<QPushButton*>()) {
    page->click();
    read(&dialog);
  }
  // The remaining permission states and a request under way.
  permissions->entries = {{SystemPermissionKind::Camera, SystemPermissionState::Restricted,
                           SystemPermissionAction::None, false},
                          {SystemPermissionKind::Microphone, SystemPermissionState::SystemManaged,
                           SystemPermissionAction::OpenSettings, false},
                          {SystemPermissionKind::InputMonitoring, SystemPermissionState::Unknown,
                           SystemPermissionAction::Request, false}};
  // Assigning entries tells nobody, so the signal is emitted by hand to make the dialog read them
  // again.
  emit permissionService.permissionsChanged();
  read(&dialog);
  // Input monitoring has the action Request only since the second round; before that it was
  // OpenSettings.
  permissionService.performAction(SystemPermissionKind::InputMonitoring);
  read(&dialog);

  // The learning panel, waiting and then with the pressed pedal recognised.
  bool learned = false;
  // The click on "learnScanPedal" does not return while the panel is open, so the timer is started
  // first and fires inside the panel's own event loop. A failed ASSERT leaves just this lambda, so
  // learned stays false and is checked again outside.
  QTimer reader;
  reader.setSingleShot(true);
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* panel = qobject_cast<ModalPanel*>(QApplication::activeModalWidget());
    ASSERT_NE(panel, nullptr);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([panel] { return QApplication::activeWindow() == panel; }));
    texts.read(panel);
    keys->press(pedal, KEY_F8);
    // Asked straight after the press, with no events processed between: the panel must have taken
    // the key by the time press() returns.
    learned = buttonNamed(panel, "useScanPedalBinding")->isEnabled();
    texts.read(panel);
    // Ends the panel's loop, which lets the click below return.
    panel->reject();
  });
  reader.start(0);
  buttonNamed(&dialog, "learnScanPedal")->click();
  EXPECT_TRUE(learned);
  read(&dialog);

  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

TEST_F(EnglishDialogs, TheCameraPropertiesOnEveryPageWithTheirValuesInView) {
  // The camera must be in the fake before enumerateDevices(), or there is no device 0 to open.
  folivox::testing::addCameraWithEveryProperty();
  CameraService service;
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(0));

  CameraPropertiesDialog dialog(&service, &window);
  // The pages need not exist when the constructor returns, so the test waits for them before it
  // reads the dialog or looks them up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.findChild<QStackedWidget*>() != nullptr; }));
  read(&dialog);
  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();

  // The longer names leave every slider and value inside the fixed-size dialog.
  auto* area = dialog.findChild<QScrollArea*>(QStringLiteral("modalPropertiesScroll"));
  auto* pages = dialog.findChild<QStackedWidget*>();
  QWidget* navigation = dialog.findChild<QWidget*>(QStringLiteral("modalNavPanel"));
  ASSERT_TRUE(area && pages && navigation);
  for (QPushButton* page : navigation->findChildren<QPushButton*>()) {
    // A page is measured only once it is current and its events are processed, because a page not
    // yet shown has no settled layout.
    page->click();
    QCoreApplication::processEvents();
    for (QWidget* control : pages->currentWidget()->findChildren<QWidget*>()) {
      if (qobject_cast<QSlider*>(control) == nullptr &&
          qobject_cast<QComboBox*>(control) == nullptr &&
          control->objectName() != QLatin1String("modalFieldLabel")) {
        continue;
      }
      // The right edge in viewport coordinates: a control 200 wide that starts at 150 gives 350,
      // which must not exceed the viewport's width. mapTo() requires the viewport to be an
      // ancestor of the control.
      const int right = control->mapTo(area->viewport(), QPoint(control->width(), 0)).x();
      const auto* label = qobject_cast<QLabel*>(control);
      EXPECT_LE(right, area->viewport()->width())
          << page->text().toStdString() << ": " << control->metaObject()->className() << " "
          << (label != nullptr ? label->text().toStdString() : std::string());
    }
  }
}

TEST_F(EnglishDialogs, TheWatermarkImageButtonIsWideEnoughForItsWord) {
  WatermarkPopup popup;
  read(&popup);
  auto* image = popup.findChild<QPushButton*>(QStringLiteral("watermarkImageBtn"));
  auto* close = popup.findChild<QPushButton*>(QStringLiteral("watermarkImageCloseBtn"));
  ASSERT_TRUE(image && close);
  EXPECT_EQ(image->text(), "Image");
  EXPECT_GE(image->width(), image->fontMetrics().horizontalAdvance(image->text()) + 12);
  EXPECT_EQ(image->height(), 36);
  // QRect counts its right edge as left + width - 1. For an image button 60 wide, with columns 0
  // to 59, the close button's last column is 60 and its top row is -1, so it stands out by one
  // pixel both ways.
  EXPECT_EQ(close->geometry().topRight(), QPoint(image->width(), -1));  // on its corner
  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

TEST_F(EnglishDialogs, TheWifiDialogSearchingFindingNothingAddingAndRefusing) {
  // A recent address and a saved profile give the dialog stored entries to show, so it is not read
  // in its empty state alone.
  config.addRecentIp(QStringLiteral("192.168.10.20"));
  config.saveStaProfile(
      {QStringLiteral("Office"), QStringLiteral("192.168.10.30"), QStringLiteral("secret"), true});
  CameraService camera;
  WifiDeviceDialog dialog(&camera, &config, &window);
  read(&dialog);
  // The button is found by its English word, so a missing translation already fails here. The
  // pointer is kept for the second click, whatever the button says by then.
  QPushButton* search = nullptr;
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QLatin1String("Search")) search = button;
  }
  ASSERT_NE(search, nullptr);
  search->click();  // searching
  read(&dialog);
  search->click();  // nothing found
  read(&dialog);

  // A refused address and a station setting without a camera answer in toasts and the status.
  FakeSdk::instance().queueStatus(folivox::testing::SdkCall::WifiAdd, -3);
  // The status is queued before these clicks, so that the add request meets it. The loop walks a
  // list made beforehand, which stays the same if a click adds or removes buttons.
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QLatin1String("Add") || button->text() == QLatin1String("Enable STA")) {
      button->click();
    }
  }
  read(&dialog);
  // Toasts are looked for in the parent window, which reading the dialog alone would not cover.
  texts.read(&window);
  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

TEST_F(EnglishDialogs, TheUpdateDialogInEachOfItsStates) {
  UpdateDialog dialog(&window);
  // One dialog goes through the states in this order, and each is read before the next replaces
  // its texts. Progress is shown with a total of 0, where no share can be worked out, with 40 of
  // 100, and with 5 << 20 of 20 << 20, which is 5 of 20 MiB or a quarter.
  const std::function<void()> states[] = {
      [&] { dialog.showChecking(); },
      [&] { dialog.showUpdateAvailable(QStringLiteral("2.1.0")); },
      [&] { dialog.showDownloadProgress(0, 0, false); },
      [&] { dialog.showDownloadProgress(40, 100, false); },
      [&] { dialog.showDownloadProgress(5 << 20, 20 << 20, true); },
      [&] { dialog.showUpdating(QStringLiteral("preparing")); },
      [&] { dialog.showUpdating(QStringLiteral("launching")); },
      [&] { dialog.showReady(); },
      [&] { dialog.showCancelled(); },
  };
  for (const auto& state : states) {
    state();
    read(&dialog);
  }
  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

TEST_F(EnglishDialogs, TheMessageBoxAndTheImagePreview) {
  // Title and question are passed in English, so a Chinese text found here comes from the box
  // itself.
  AppMessageBox box(&window, QStringLiteral("Delete"), QStringLiteral("Delete this image?"), true);
  read(&box);
  ImagePreviewWindow preview(&window);
  QImage image(64, 48, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::gray);
  preview.showImage(image, 0, QStringLiteral("scan_001.jpg"));
  read(&preview);
  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

TEST_F(EnglishDialogs, TheBookFailureTextNamesTheReviewButtonAsItIsLabelled) {
  BookSettingsPanel panel;
  QPushButton* review = buttonNamed(&panel, "bookAdjustButton");
  ASSERT_NE(review, nullptr);
  // tr() finds the translation by this exact source text; if it differs, the Chinese comes back
  // and the check fails. The label must stand in straight quotes, while the source has curly ones.
  // %1 and %2 stay unfilled, as only the button's name matters.
  const QString failure = BookViewModel::tr(
      "书页处理失败，未生成扫描结果。%1\n原图保存在：%2；可点击“调整当前书页范围”手动处理。");
  EXPECT_TRUE(failure.contains(QLatin1Char('"') + review->text() + QLatin1Char('"')))
      << failure.toStdString() << " / " << review->text().toStdString();
}

}  // namespace
