/*
 * These tests check the choice of broadcast addresses for a camera search and the dialog that
 * searches for, adds and configures WiFi cameras. The dialog runs on real camera and config
 * services over a fake SDK, which counts calls, hands out queued status codes and reports cameras
 * on demand. Results are read from the dialog's lists, labels, signals and toasts, and from the
 * config service. A status code has to be queued before the click that uses it; a call with none
 * queued succeeds.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "services/ConfigService.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/WifiDeviceDialog.h"
#include "views/shared/WifiSearchTargets.h"

using folivox::testing::FakeSdk;
using folivox::testing::SdkCall;

namespace {

// A null `broadcast` leaves that address unset, as for IPv6, which has no broadcast.
QNetworkAddressEntry entry(const char* ip, const char* broadcast) {
  QNetworkAddressEntry e;
  e.setIp(QHostAddress(QString::fromLatin1(ip)));
  if (broadcast) e.setBroadcast(QHostAddress(QString::fromLatin1(broadcast)));
  return e;
}

// `up` sets both the up and the running flag, so a down adapter here is neither.
WifiSearchAdapter adapter(QList<QNetworkAddressEntry> entries, bool up = true,
                          bool loopback = false) {
  WifiSearchAdapter a;
  a.up = up;
  a.running = up;
  a.loopback = loopback;
  a.entries = std::move(entries);
  return a;
}

TEST(WifiSearchTargetsTest, EachUsableAdapterGivesItsBroadcastOnce) {
  const struct {
    const char* name;
    QList<WifiSearchAdapter> adapters;
    QStringList targets;
  } cases[] = {
      {"two adapters, in order",
       {adapter({entry("192.168.10.5", "192.168.10.255")}),
        adapter({entry("10.0.0.7", "10.0.255.255")})},
       {"192.168.10.255", "10.0.255.255"}},
      {"two addresses of one subnet",
       {adapter({entry("192.168.1.5", "192.168.1.255"), entry("192.168.1.6", "192.168.1.255"),
                 entry("fe80::1", nullptr)})},
       {"192.168.1.255"}},
      {"loopback and a down adapter",
       {adapter({entry("127.0.0.1", "127.255.255.255")}, true, true),
        adapter({entry("192.168.3.2", "192.168.3.255")}, false)},
       {"255.255.255.255"}},
      {"no adapter", {}, {"255.255.255.255"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wifiSearchTargets(c.adapters), c.targets);
  }
}

// Collects the toast texts anywhere below `host`. Labels with one character or none are left out.
// As the dialog is a child of the window, searching the window also finds toasts lying over the
// dialog, while searching the dialog finds only its own.
QStringList toastTexts(QWidget* host) {
  QStringList texts;
  for (ToastWidget* toast : host->findChildren<ToastWidget*>()) {
    for (QLabel* label : toast->findChildren<QLabel*>()) {
      if (!label->text().isEmpty() && label->text().size() > 1) texts << label->text();
    }
  }
  return texts;
}

class WifiDeviceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is a single instance shared by all the tests, so call counts and queued codes must
    // not carry over from the one before.
    sdk.reset();
    window.resize(800, 800);
    dialog = std::make_unique<WifiDeviceDialog>(&camera, &config, &window);
    searchButton = button("搜索");
    // Lists are found by their order in the dialog: search results, recent addresses, then station
    // profiles.
    searchList = dialog->findChildren<QListWidget*>().value(0);
    ipEdit = dialog->findChild<QLineEdit*>();
  }

  // Compares the whole text, which keeps "添加" apart from "添加选中". A button whose text changes is
  // found only under its current one, which is why the search button is looked up once in SetUp.
  QPushButton* button(const QString& text) const {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }

  // By position: 0 is the camera address, 1 the SSID, 2 the password and 3 the static IP.
  QLineEdit* edit(int position) const { return dialog->findChildren<QLineEdit*>().value(position); }
  QListWidget* profiles() const { return dialog->findChildren<QListWidget*>().value(2); }
  // The last hint label in the third group box. last() needs a non-empty list, so the group must
  // contain such a label.
  QLabel* status() const {
    return dialog->findChildren<QGroupBox*>()
        .value(2)
        ->findChildren<QLabel*>("modalHintLabel")
        .last();
  }

  // Sends one camera report and waits until the list shows the expected number of cameras. Rows
  // with an address in their user data count as cameras; the progress row has none.
  // `expectedCameraRows` should be at least 1, since the first row is read as soon as the number
  // matches. A failed wait ends only this helper, not the calling test.
  void report(const char* ip, const char* ssid, int expectedCameraRows) {
    sdk.reportWifiCamera(ip, ssid);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      int cameras = 0;
      for (int i = 0; i < searchList->count(); ++i) {
        cameras += searchList->item(i)->data(Qt::UserRole).toString().isEmpty() ? 0 : 1;
      }
      return cameras == expectedCameraRows && !searchList->item(0)->text().contains("正在搜索");
    }));
  }

  FakeSdk& sdk = FakeSdk::instance();
  CameraService camera;
  ConfigService config;
  QWidget window;
  // Declared after the window and the services, so it is destroyed before them. This also takes it
  // out of the window's children before the window deletes those.
  std::unique_ptr<WifiDeviceDialog> dialog;
  QPushButton* searchButton = nullptr;
  QListWidget* searchList = nullptr;
  QLineEdit* ipEdit = nullptr;
};

TEST_F(WifiDeviceDialogTest, ASearchListsEachCameraOnceAndShowsWhenNoneWasFound) {
  ASSERT_NE(searchButton, nullptr);
  searchButton->click();
  EXPECT_EQ(sdk.count(SdkCall::WifiSearchStart), 1);
  EXPECT_EQ(searchButton->text(), "停止搜索");
  ASSERT_EQ(searchList->count(), 1);
  EXPECT_EQ(searchList->item(0)->text(), "|  正在搜索局域网设备.");
  // No flags means the progress row cannot be selected and so cannot be added as a camera.
  EXPECT_EQ(searchList->item(0)->flags(), Qt::NoItemFlags);

  report("192.168.10.21", "Cam-A", 1);
  // The list already has one camera, so this wait can end before the repeat is handled. The count
  // of 2 after the next camera is what shows that the repeat added no row.
  report("192.168.10.21", "Cam-A", 1);
  report("192.168.10.22", "Cam-B", 2);
  ASSERT_EQ(searchList->count(), 2);
  EXPECT_EQ(searchList->item(0)->text(), "192.168.10.21  (Cam-A)");

  searchButton->click();
  EXPECT_EQ(searchButton->text(), "搜索");
  // Stopping a search keeps the cameras it found.
  EXPECT_EQ(searchList->count(), 2);

  searchButton->click();  // a new search clears the list
  searchButton->click();
  ASSERT_EQ(searchList->count(), 1);
  EXPECT_EQ(searchList->item(0)->text(), "未找到设备，请确认WIFI设备已启动或连接路由器并重试");
  // One stop for each of the two searches.
  EXPECT_EQ(sdk.count(SdkCall::WifiSearchStop), 2);
}

TEST_F(WifiDeviceDialogTest, AddingSelectedCamerasReportsPartialSuccessAndCloses) {
  QSignalSpy added(dialog.get(), &WifiDeviceDialog::deviceAdded);
  QSignalSpy accepted(dialog.get(), &WifiDeviceDialog::accepted);
  searchButton->click();
  report("10.0.0.1", "a", 1);
  report("10.0.0.2", "b", 2);
  report("10.0.0.3", "c", 3);
  QPushButton* addSelected = button("添加选中");
  EXPECT_FALSE(addSelected->isEnabled());
  searchList->selectAll();
  EXPECT_TRUE(addSelected->isEnabled());
  // Codes are used in order: the first camera gets 0, the second -3, and the third finds the queue
  // empty and succeeds.
  sdk.queueStatus(SdkCall::WifiAdd, 0);
  sdk.queueStatus(SdkCall::WifiAdd, -3);
  addSelected->click();
  ASSERT_EQ(added.size(), 2);
  EXPECT_EQ(added[0][0].toString(), "10.0.0.1");
  EXPECT_EQ(added[1][0].toString(), "10.0.0.3");
  // Two of the three additions are enough to close the dialog; the toast tells of the one that
  // failed.
  EXPECT_EQ(accepted.size(), 1);
  EXPECT_TRUE(toastTexts(&window).contains("已添加 2 台，1 台无法连接"));
  EXPECT_EQ(config.recentIps(), QStringList({"10.0.0.3", "10.0.0.1"}));
}

TEST_F(WifiDeviceDialogTest, AddingOnlyRefusedCamerasKeepsTheDialogOpen) {
  QSignalSpy accepted(dialog.get(), &WifiDeviceDialog::accepted);
  searchButton->click();
  report("10.0.0.1", "a", 1);
  searchList->selectAll();
  // The only camera is refused, so nothing was added and the user can try again in the open
  // dialog.
  sdk.queueStatus(SdkCall::WifiAdd, -3);
  button("添加选中")->click();
  EXPECT_EQ(accepted.size(), 0);
  EXPECT_TRUE(toastTexts(&window).contains("无法连接所选设备，请检查网络"));
}

TEST_F(WifiDeviceDialogTest, ATypedAddressIsTrimmedRememberedAndOfferedNextTime) {
  QSignalSpy added(dialog.get(), &WifiDeviceDialog::deviceAdded);
  ipEdit->setText("  192.168.10.123 ");
  // Only the first attempt is refused. The second click works without typing again, so a failure
  // leaves the address in the field.
  sdk.queueStatus(SdkCall::WifiAdd, -3);
  button("添加")->click();
  EXPECT_TRUE(toastTexts(&window).contains("无法连接设备 192.168.10.123，请检查 IP 与网络"));
  EXPECT_EQ(added.size(), 0);
  button("添加")->click();
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(added[0][0].toString(), "192.168.10.123");
  EXPECT_EQ(config.recentIps().value(0), "192.168.10.123");

  // A second dialog on the same config service: the address reaches it through the stored list,
  // not through the first dialog.
  WifiDeviceDialog next(&camera, &config, &window);
  EXPECT_EQ(next.findChild<QLineEdit*>()->text(), "192.168.10.123");
  auto* recent = next.findChildren<QListWidget*>().value(1);
  ASSERT_EQ(recent->count(), 1);
  EXPECT_EQ(recent->item(0)->text(), "192.168.10.123");
}

// Without the vendor's camera library the SDK refuses a search (-1) and an add (-100) at once:
// the dialog says so at once, in the search list and over itself, and nothing keeps spinning.
TEST_F(WifiDeviceDialogTest, WithoutTheVendorLibrarySearchAndAddSayItIsNeeded) {
  const QString needed = "WiFi 相机需要厂商相机库 libml_camera.so，当前不可用";
  // A refused start puts the button back to its idle text at once, and the reason takes the place
  // of the progress row.
  sdk.queueStatus(SdkCall::WifiSearchStart, -1);
  searchButton->click();
  EXPECT_EQ(searchButton->text(), "搜索");
  ASSERT_EQ(searchList->count(), 1);
  EXPECT_EQ(searchList->item(0)->text(), needed);
  EXPECT_EQ(searchList->item(0)->flags(), Qt::NoItemFlags);
  EXPECT_TRUE(toastTexts(dialog.get()).contains(needed));
  QTest::qWait(800);  // no spinner takes the row back
  EXPECT_EQ(searchList->item(0)->text(), needed);

  // Old toasts are deleted so that the check after the add cannot be met by the one from the
  // search. The loop runs over a list of its own, which the deletions do not change.
  for (ToastWidget* toast : dialog->findChildren<ToastWidget*>()) delete toast;
  // Emptied for the same reason: the add has to write the row itself.
  searchList->clear();
  ipEdit->setText("192.168.10.123");
  // -100 is reported as the missing library, whereas -3 in the tests above is reported as an
  // address that cannot be reached.
  sdk.queueStatus(SdkCall::WifiAdd, -100);
  button("添加")->click();
  EXPECT_TRUE(toastTexts(dialog.get()).contains(needed));
  ASSERT_EQ(searchList->count(), 1);
  EXPECT_EQ(searchList->item(0)->text(), needed);
}

TEST_F(WifiDeviceDialogTest, StationModeNeedsACameraAndAnSsid) {
  auto* group = dialog->findChildren<QGroupBox*>().value(2);
  EXPECT_TRUE(group->isHidden());
  // click() also works on a button in a hidden group, so the check for a missing camera can be
  // reached here.
  button("启用 STA")->click();
  EXPECT_EQ(status()->text(), "请先添加或选择 WiFi 设备");
  button("恢复 AP 模式")->click();
  // Without a camera the request stops in the dialog and does not get to the SDK.
  EXPECT_EQ(sdk.count(SdkCall::WifiClearSta), 0);

  // Choosing a camera shows the group and removes the earlier message.
  dialog->setCurrentDeviceAddress("192.168.10.9");
  EXPECT_FALSE(group->isHidden());
  EXPECT_TRUE(status()->isHidden());
  button("启用 STA")->click();
  EXPECT_EQ(status()->text(), "请输入 SSID");
  EXPECT_EQ(sdk.count(SdkCall::WifiSetSta), 0);

  // Only the first reset fails; the second finds no queued code and succeeds.
  sdk.queueStatus(SdkCall::WifiClearSta, -1);
  button("恢复 AP 模式")->click();
  EXPECT_EQ(status()->text(), "恢复 AP 模式失败");
  button("恢复 AP 模式")->click();
  EXPECT_EQ(status()->text(), "已恢复 AP 模式");
}

TEST_F(WifiDeviceDialogTest, StationProfilesAreStoredWithSealedPasswords) {
  dialog->setCurrentDeviceAddress("192.168.10.9");
  QLineEdit* ssid = edit(1);
  QLineEdit* password = edit(2);
  QLineEdit* staticIp = edit(3);
  // The spaces stay in the field but are trimmed from the stored profile, which is listed as
  // "Office".
  ssid->setText(" Office ");
  password->setText("s3cret-pass");
  button("启用 STA")->click();
  EXPECT_EQ(status()->text(), "已启用 STA 模式");
  // The password field is emptied after a success, so the "Lab" profile that follows is stored
  // without a password.
  EXPECT_TRUE(password->text().isEmpty());
  EXPECT_EQ(ssid->text(), " Office ");
  ssid->setText("Lab");
  staticIp->setText("192.168.1.50");
  button("启用 STA")->click();

  ASSERT_EQ(profiles()->count(), 2);
  // The newest profile comes first. A static IP adds a second line, and the row is 44 high instead
  // of 28 to hold it.
  EXPECT_EQ(profiles()->item(0)->text(), "Lab\n静态IP: 192.168.1.50");
  EXPECT_EQ(profiles()->item(0)->sizeHint().height(), 44);
  EXPECT_EQ(profiles()->item(1)->text(), "Office");
  EXPECT_EQ(profiles()->item(1)->sizeHint().height(), 28);
  // The whole profile setting is turned into JSON, so the password would be found in whichever
  // field it stood as plain text.
  const QByteArray stored = QJsonDocument::fromVariant(config.value("Wifi/StaProfiles")).toJson();
  EXPECT_FALSE(stored.contains("s3cret-pass"));

  // The signal is emitted directly in place of a mouse click. The profile's password comes back
  // readable in the field, so the stored form can be reversed.
  emit profiles()->itemClicked(profiles()->item(1));
  EXPECT_EQ(ssid->text(), "Office");
  EXPECT_EQ(password->text(), "s3cret-pass");
  emit profiles()->itemClicked(profiles()->item(0));
  EXPECT_EQ(staticIp->text(), "192.168.1.50");
  // "Lab" has no password, and choosing it must clear the one left by "Office".
  EXPECT_TRUE(password->text().isEmpty());

  sdk.queueStatus(SdkCall::WifiSetSta, -2);
  button("启用 STA")->click();
  EXPECT_EQ(status()->text(), "启用 STA 模式失败");
}

TEST_F(WifiDeviceDialogTest, TheEyeShowsAndHidesThePassword) {
  QLineEdit* password = edit(2);
  // The eye is the first action attached to the password field; its checked state decides the echo
  // mode and the tooltip.
  QAction* eye = password->actions().value(0);
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(eye->toolTip(), "显示密码");
  eye->toggle();
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(eye->toolTip(), "隐藏密码");
  eye->toggle();
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(WifiDeviceDialogTest, NoReportReachesADestroyedDialog) {
  searchButton->click();
  dialog.reset();
  // Destroying the dialog during a search has to stop that search, exactly once.
  EXPECT_EQ(sdk.count(SdkCall::WifiSearchStop), 1);
  sdk.reportWifiCamera("10.0.0.1", "late");
  // Reports can arrive through the event loop, so it is run here to deliver a late one. The test
  // passes if nothing reaches the deleted dialog.
  QCoreApplication::processEvents();
}

}  // namespace
