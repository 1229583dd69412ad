// The dialogs in every translated language: in the settings dialog (each page), the camera
// properties (each page, every kind of property), the Wi-Fi cameras, the update dialog (each
// state) and the watermark pop-up, no button, combo box or label cuts its text and no column
// overflows. Every fault names the language, the widget and the text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>
#include <functional>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "services/ConfigService.h"
#include "support/TextFit.h"
#include "views/LanguageTable.h"
#include "views/ThemeManager.h"
#include "views/settings/SettingsDialog.h"
#include "views/shared/CameraPropertiesDialog.h"
#include "views/shared/UpdateDialog.h"
#include "views/shared/WatermarkPopup.h"
#include "views/shared/WifiDeviceDialog.h"

namespace {

using folivox::testing::FakeSdk;
using folivox::testing::TextFit;

class TranslatedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeSdk::instance().reset();
    // The application's style sheet sets the fonts and paddings the texts must fit in.
    ThemeManager::instance()->applyStyleSheet();
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    qApp->setStyleSheet(QString());
    FakeSdk::instance().reset();
  }

  // Runs `view` once per translation the language menu offers, with that translation installed.
  void inEveryLanguage(const std::function<void(const QString&)>& view) {
    int languages = 0;
    for (int entry = 0; entry < LanguageTable::entries().size(); ++entry) {
      const QString path = LanguageTable::translationPath(entry);
      if (path.isEmpty() || !QFile::exists(path)) continue;  // the e2e run insists on every file
      QTranslator translator;
      ASSERT_TRUE(translator.load(path)) << path.toStdString();
      QCoreApplication::installTranslator(&translator);
      view(LanguageTable::entries()[entry].fileName);
      QCoreApplication::removeTranslator(&translator);
      ++languages;
    }
    EXPECT_GE(languages, 1);
  }

  // Shows `widget` (a dialog shown, not run), lets it settle and checks it.
  void check(const QString& where, QWidget* widget) {
    widget->show();
    QCoreApplication::processEvents();
    fit.check(where, widget);
  }
  // Each page of a dialog with a navigation column.
  void checkPages(const QString& where, QWidget* dialog) {
    check(where, dialog);
    QWidget* navigation = dialog->findChild<QWidget*>(QStringLiteral("modalNavPanel"));
    ASSERT_NE(navigation, nullptr);
    for (QPushButton* page : navigation->findChildren<QPushButton*>()) {
      page->click();
      check(where + QLatin1Char('/') + page->text(), dialog);
    }
  }

  QWidget window;
  ConfigService config;
  TextFit fit;
};

TEST_F(TranslatedDialogs, SettingsCameraPropertiesWifiUpdateAndWatermarkFitTheirTexts) {
  folivox::testing::addCameraWithEveryProperty();
  CameraService service;
  service.enumerateDevices();
  ASSERT_TRUE(service.openDevice(0));

  inEveryLanguage([&](const QString& language) {
    SettingsDialog settings(&config, &window);
    checkPages(language, &settings);

    CameraPropertiesDialog properties(&service, &window);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return properties.findChild<QStackedWidget*>() != nullptr; }));
    checkPages(language, &properties);

    WifiDeviceDialog wifi(&service, &config, &window);
    check(language, &wifi);

    UpdateDialog update(&window);
    const std::function<void()> states[] = {
        [&] { update.showChecking(); },
        [&] { update.showUpdateAvailable(QStringLiteral("2.1.0")); },
        [&] { update.showDownloadProgress(5 << 20, 20 << 20, true); },
        [&] { update.showUpdating(QStringLiteral("preparing")); },
        [&] { update.showReady(); },
        [&] { update.showCancelled(); },
    };
    for (const auto& state : states) {
      state();
      check(language, &update);
    }

    WatermarkPopup watermark;
    check(language, &watermark);
  });
  EXPECT_TRUE(fit.faults().isEmpty()) << fit.report();
}

}  // namespace
