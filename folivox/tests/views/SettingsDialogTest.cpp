/*
 * Builds the settings dialog over a config held in memory and checks which pages it offers, how
 * stored choices reach its controls, and when they are written to disk. The fixture removes the
 * config file and feeds the permission service scripted entries. Tests put values in the config,
 * open the dialog and act on its widgets; a signal spy counts changes, and a second ConfigService
 * loads the file to see what was saved.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <memory>

#include "FakeSdk.h"
#include "SettingsFakes.h"
#include "services/ConfigService.h"
#include "services/DiagnosticsService.h"
#include "services/SystemPermissionService.h"
#include "utils/AppPaths.h"
#include "views/settings/DiagnosticsPanel.h"
#include "views/settings/ScanPedalSettingsPage.h"
#include "views/settings/SettingsDialog.h"
#include "views/settings/SystemPermissionPanel.h"

namespace {

QStringList navTexts(SettingsDialog& dialog) {
  QStringList texts;
  QWidget* nav = dialog.findChild<QWidget*>("modalNavPanel");
  for (QPushButton* button : nav->findChildren<QPushButton*>()) texts << button->text();
  return texts;
}

QPushButton* navButton(SettingsDialog& dialog, const QString& text) {
  for (QPushButton* button :
       dialog.findChild<QWidget*>("modalNavPanel")->findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folivox::testing::FakeSdk::instance().reset();
    QDir().mkpath(AppPaths::configDir());
    // The file goes before load() so that the config starts without stored values; tests also rely
    // on its absence to tell whether anything was written.
    QFile::remove(AppPaths::configFilePath());
    config.load();
    auto owned = std::make_unique<folivox::testing::ScriptedPermissionPlatform>();
    // Kept before the move so that entries can still be set on the platform the service owns; they
    // are filled in before the service is built.
    platform = owned.get();
    platform->entries = folivox::testing::systemManagedCameraAndMicrophone();
    permissions = std::make_unique<SystemPermissionService>(std::move(owned), nullptr);
  }

  // The dialog's combo boxes, JPG first.
  QList<QComboBox*> combos(SettingsDialog& dialog) { return dialog.findChildren<QComboBox*>(); }
  bool settingsFileExists() { return QFile::exists(AppPaths::configFilePath()); }

  ConfigService config;
  folivox::testing::ScriptedPermissionPlatform* platform = nullptr;
  std::unique_ptr<SystemPermissionService> permissions;
  DiagnosticsService diagnostics{nullptr, nullptr};
};

TEST_F(SettingsDialogTest, PagesAndButtonsFollowTheServicesThereAre) {
  SettingsDialog bare(&config);
  EXPECT_EQ(bare.pages()->count(), 3);
  EXPECT_EQ(navTexts(bare), (QStringList{"图像", "脚踏板", "关于"}));
  EXPECT_EQ(bare.findChild<QPushButton*>("systemPermissionNav"), nullptr);
  EXPECT_EQ(bare.permissionPageIndex(), -1);
  EXPECT_EQ(bare.diagnosticsPageIndex(), -1);
  // Without a diagnostics service the page index is -1 and the request is ignored: the first page
  // stays up.
  bare.showDiagnosticsPage();
  EXPECT_EQ(bare.pages()->currentIndex(), 0);

  SystemPermissionService linux;  // lists nothing here
  SettingsDialog noPermissions(&config, nullptr, &linux, &diagnostics);
  EXPECT_EQ(navTexts(noPermissions), (QStringList{"图像", "脚踏板", "设备诊断", "关于"}));

  SettingsDialog full(&config, nullptr, permissions.get(), &diagnostics);
  EXPECT_EQ(navTexts(full), (QStringList{"图像", "脚踏板", "系统权限", "设备诊断", "关于"}));
  EXPECT_EQ(full.windowTitle().isEmpty() ? full.findChild<QLabel*>("modalTitleLabel")->text()
                                         : full.windowTitle(),
            "设置");
  EXPECT_EQ(full.size(), QSize(800, 600));
  EXPECT_EQ(full.pages()->currentIndex(), 0);
  EXPECT_TRUE(navButton(full, "图像")->isChecked());
  EXPECT_NE(qobject_cast<SystemPermissionPanel*>(full.pages()->widget(full.permissionPageIndex())),
            nullptr);
  // Page numbers differ from button positions: diagnostics is the fourth button but page 4 counted
  // from zero, and About is the last button but page 2, so a button's place in the list does not
  // give its page.
  ASSERT_EQ(full.diagnosticsPageIndex(), 4);
  full.showDiagnosticsPage();
  EXPECT_EQ(full.pages()->currentIndex(), 4);
  EXPECT_NE(qobject_cast<DiagnosticsPanel*>(full.pages()->currentWidget()), nullptr);
  EXPECT_TRUE(navButton(full, "设备诊断")->isChecked());

  navButton(full, "关于")->click();
  EXPECT_EQ(full.pages()->currentIndex(), 2);
  EXPECT_EQ(full.findChild<QLabel*>("modalAboutAppName")->text(), "Folivox");
  EXPECT_EQ(full.findChild<QLabel*>("modalAboutVersion")->text(),
            "v" + QCoreApplication::applicationVersion() + " (Linux x64)");
  navButton(full, "脚踏板")->click();
  EXPECT_EQ(full.pages()->currentIndex(), 1);
  emit full.findChild<ScanPedalSettingsPage*>()->systemPermissionsRequested();
  EXPECT_EQ(full.pages()->currentIndex(), full.permissionPageIndex());
  EXPECT_TRUE(full.findChild<QPushButton*>("systemPermissionNav")->isChecked());
}

TEST_F(SettingsDialogTest, StoredChoicesAreShownAndEveryChangeIsWrittenAtOnce) {
  config.setValue("Settings/jpg_compression", 2);
  config.setValue("Settings/book_keep_originals", true);
  // setValue has run before the spy exists, so the count covers the dialog alone. The missing file
  // then shows that neither setValue nor building the dialog saves.
  QSignalSpy changed(&config, &ConfigService::configChanged);
  SettingsDialog dialog(&config);
  EXPECT_EQ(changed.count(), 0);  // loading writes nothing back
  EXPECT_FALSE(settingsFileExists());
  const QList<QComboBox*> boxes = combos(dialog);
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_EQ(boxes[0]->currentText(), "高压缩率");
  EXPECT_EQ(boxes[1]->currentText(), "标准压缩");
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("keepBookOriginals")->isChecked());

  boxes[1]->setCurrentIndex(1);
  EXPECT_TRUE(settingsFileExists());
  // A second service reads the file itself; asking `config` would show just the value in memory.
  // The JPG value was so far set in memory alone and is on disk too, so a change saves more than
  // its own key.
  ConfigService reread;
  reread.load();
  EXPECT_EQ(reread.value("Settings/pdf_img_compression").toInt(), 1);
  EXPECT_EQ(reread.value("Settings/jpg_compression").toInt(), 2);
}

TEST_F(SettingsDialogTest, RestoringDefaultsSavesOnceWithOneChangePerChangedKey) {
  config.setValue("Settings/jpg_compression", 2);
  config.setValue("Settings/book_keep_originals", true);
  SettingsDialog dialog(&config);
  QSignalSpy changed(&config, &ConfigService::configChanged);
  dialog.findChild<QPushButton*>("restoreImageDefaults")->click();
  QStringList paths;
  for (const QList<QVariant>& args : changed) paths << args.at(0).toString();
  // Sorted because the order of the signals is not part of this check; a key reported twice would
  // still make the lists differ. The PDF key is listed although the test gave it no value.
  paths.sort();
  EXPECT_EQ(paths, (QStringList{"Settings/book_keep_originals", "Settings/jpg_compression",
                                "Settings/pdf_img_compression"}));
  ConfigService reread;
  reread.load();
  EXPECT_EQ(reread.value("Settings/jpg_compression").toInt(), 0);
  EXPECT_EQ(reread.value("Settings/pdf_img_compression").toInt(), 0);
  EXPECT_FALSE(reread.value("Settings/book_keep_originals").toBool());
  EXPECT_EQ(combos(dialog)[0]->currentIndex(), 0);
}

TEST_F(SettingsDialogTest, ALanguageChangeKeepsTheChoicesAndWritesNothing) {
  config.setValue("Settings/jpg_compression", 2);
  SettingsDialog dialog(&config);
  QSignalSpy changed(&config, &ConfigService::configChanged);
  // The text is spoiled on purpose: finding the proper one afterwards proves that the event made
  // the dialog set its item texts again, with the selected index kept.
  combos(dialog)[0]->setItemText(2, "stale");
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&dialog, &change);
  EXPECT_EQ(combos(dialog)[0]->currentIndex(), 2);
  EXPECT_EQ(combos(dialog)[0]->currentText(), "高压缩率");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(settingsFileExists());
}

TEST_F(SettingsDialogTest, TheCloseButtonSavesAndAcceptsWithoutChangingAValue) {
  QWidget window;
  window.resize(900, 700);
  window.show();
  // All three keys get a value first, so closing has nothing new to store and the change count can
  // be held to zero.
  config.setValue("Settings/jpg_compression", 0);
  config.setValue("Settings/pdf_img_compression", 1);
  config.setValue("Settings/book_keep_originals", false);
  SettingsDialog dialog(&config, &window);
  QSignalSpy changed(&config, &ConfigService::configChanged);
  // exec() blocks, so the click is queued beforehand and fires once the dialog's event loop runs.
  // The later timer hides a stuck dialog so that a failing test ends.
  QTimer::singleShot(0, &dialog,
                     [&dialog] { dialog.findChild<QPushButton*>("modalCloseBtn")->click(); });
  QTimer::singleShot(10000, &dialog, [&dialog] { dialog.hide(); });
  EXPECT_FALSE(settingsFileExists());
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_TRUE(settingsFileExists());
  EXPECT_EQ(changed.count(), 0);
  ConfigService reread;
  reread.load();
  EXPECT_EQ(reread.value("Settings/pdf_img_compression").toInt(), 1);
}

}  // namespace
