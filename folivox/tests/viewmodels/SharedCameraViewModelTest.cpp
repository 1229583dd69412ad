/*
 * Runs the shared camera model against the real CameraService on top of a fake SDK. Arrivals,
 * removals and frames are posted to the event loop, so a test causes something in the SDK, lets
 * the events run, and then looks at the model, the service and the SDK calls. Many tests compare a
 * log of signal names, because views depend on the order in which a lost camera is announced.
 * Permissions come from a scripted platform, and the delayed restarts are waited for with the
 * event loop running.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "services/SystemPermissionService.h"
#include "viewmodels/shared/SharedCameraViewModel.h"

using folivox::testing::FakeCameraSpec;
using folivox::testing::FakeSdk;
using folivox::testing::namedCamera;
using folivox::testing::SdkCall;
using folivox::testing::solidFrame;

namespace {

// Handles the events posted so far. Before this runs, the model knows nothing of a camera or frame
// the SDK has just reported.
void deliverEvents() { QCoreApplication::processEvents(); }

// Records the model's signals by name, in order.
class SignalLog : public QObject {
 public:
  // The log is the context of its connections, so they end with it; a test may drop its log while
  // the model lives on.
  explicit SignalLog(SharedCameraViewModel* model) {
    connect(model, &SharedCameraViewModel::deviceListChanged, this, [this] { add("list"); });
    connect(model, &SharedCameraViewModel::deviceAdded, this,
            [this](const DeviceInfo& d) { add("added " + d.id); });
    connect(model, &SharedCameraViewModel::deviceRemoved, this,
            [this](const DeviceInfo& d) { add("removed " + d.id); });
    connect(model, &SharedCameraViewModel::currentDeviceChanged, this, [this] { add("current"); });
    connect(model, &SharedCameraViewModel::currentDeviceDisconnected, this,
            [this] { add("disconnected"); });
    connect(model, &SharedCameraViewModel::previewStateChanged, this, [this] { add("preview"); });
    // A null frame is logged apart, since it tells the views to clear the picture when the preview
    // ends.
    connect(model, &SharedCameraViewModel::frameReceived, this,
            [this](const QImage& f) { add(f.isNull() ? "frame null" : "frame"); });
    connect(model, &SharedCameraViewModel::virtualScaleChanged, this,
            [this](const QSize& target, const QSize& real) {
              // Logged as invalid only if neither size is valid, which is how the model withdraws
              // the scale.
              add(target.isValid() || real.isValid() ? "scale" : "scale invalid");
            });
  }
  QStringList names;

 private:
  void add(const QString& name) { names << name; }
};

// A permission platform whose camera state the test sets; a request grants or refuses.
class ScriptedPermissions : public SystemPermissionPlatform {
 public:
  SystemPermissionState state = SystemPermissionState::NotRequested;
  // The state a request leaves behind; a test that wants a refusal sets it before the request.
  SystemPermissionState afterRequest = SystemPermissionState::Allowed;
  int requests = 0;
  QList<SystemPermissionEntry> permissions() const override {
    return {{SystemPermissionKind::Camera, state, SystemPermissionAction::Request, false}};
  }
  // The new state is set before the completion runs, so a callback that reads the permissions sees
  // the answer. The completion is called within this call, not later.
  bool startAction(SystemPermissionKind, std::function<void()> completion) override {
    ++requests;
    state = afterRequest;
    completion();
    return true;
  }
};

class SharedCameraViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake SDK is one instance shared by the tests, so it is emptied before the new service
    // starts to use it.
    sdk.reset();
    service = std::make_unique<CameraService>();
  }
  void TearDown() override {
    // The model goes first because it holds a plain pointer to the service. The last events are
    // then handled here, so that none reaches the next test.
    model.reset();
    service.reset();
    deliverEvents();
  }

  // The model bound to the service, the SDK's replayed arrivals handled.
  SharedCameraViewModel& bind() {
    model = std::make_unique<SharedCameraViewModel>();
    model->setCameraService(service.get());
    deliverEvents();
    return *model;
  }

  // Binds a model if the test has not done so, so the cameras must be in the SDK before the call.
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns a reference.
  SharedCameraViewModel& previewing(int index = 0) {
    SharedCameraViewModel& m = model ? *model : bind();
    m.setCurrentDeviceIndex(index);
    m.startPreview();
    EXPECT_TRUE(m.isPreviewRunning());
    return m;
  }

  FakeSdk& sdk = FakeSdk::instance();
  std::unique_ptr<CameraService> service;
  std::unique_ptr<SharedCameraViewModel> model;
};

TEST_F(SharedCameraViewModelTest, TheFirstListIsNoArrivalButLaterCamerasAre) {
  sdk.addDevice(namedCamera("a"));
  sdk.addDevice(namedCamera("b"));
  model = std::make_unique<SharedCameraViewModel>();
  // The log is attached before the service, otherwise the first list would go by unrecorded.
  SignalLog log(model.get());
  model->setCameraService(service.get());
  deliverEvents();
  // Cameras present from the start give one list signal and no arrivals, so a view does not greet
  // them as newly plugged in.
  EXPECT_EQ(log.names, QStringList{"list"});
  EXPECT_EQ(model->deviceList().size(), 2);

  log.names.clear();
  sdk.plug(namedCamera("c"));
  deliverEvents();
  EXPECT_EQ(log.names, (QStringList{"added c", "list"}));
}

TEST_F(SharedCameraViewModelTest, ANewResolutionListChangesTheListOnly) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = bind();
  SignalLog log(&m);
  // The camera keeps its id, so this is neither an arrival nor a removal; a second refresh finds
  // nothing new and stays silent.
  sdk.setResolutions(a, {QSize(640, 480)});
  m.refreshDevices();
  EXPECT_EQ(log.names, QStringList{"list"});
  EXPECT_EQ(m.deviceList()[0].resolutions, QList<QSize>{QSize(640, 480)});
  log.names.clear();
  m.refreshDevices();
  EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(SharedCameraViewModelTest, TheChosenCameraIsFollowedWhenCamerasSwapPlaces) {
  sdk.addDevice(namedCamera("a"));
  tavisk_device_internal* b = sdk.addDevice(namedCamera("b"));
  SharedCameraViewModel& m = previewing(1);
  // The camera list now reads b, a. The model looks for its camera by id, so the index goes from 1
  // to 0 while the same handle stays open and previewing.
  sdk.moveDevice(b, 0);
  m.refreshDevices();
  EXPECT_EQ(m.currentDeviceIndex(), 0);
  EXPECT_EQ(m.deviceList()[0].id, "b");
  EXPECT_TRUE(m.isPreviewRunning());
  EXPECT_EQ(service->currentDeviceHandle(), b);
}

TEST_F(SharedCameraViewModelTest, UnpluggingTheOpenCameraAnnouncesItInOrder) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  // A frame has to be there first, or the empty snapshot at the end would prove nothing.
  sdk.deliverFrame(a, solidFrame(64, 48, qRgb(1, 2, 3)));
  deliverEvents();
  SignalLog log(&m);
  sdk.unplug(a);  // the listener posts from the SDK thread and returns at once
  deliverEvents();
  // The picture is cleared and the preview ended before the loss is announced, and the list comes
  // last, when the current camera is already gone from the model.
  EXPECT_EQ(log.names, (QStringList{"scale invalid", "frame null", "preview", "disconnected",
                                    "current", "removed a", "list"}));
  EXPECT_EQ(m.currentDeviceIndex(), -1);
  EXPECT_TRUE(m.currentDeviceId().isEmpty());
  EXPECT_FALSE(m.isPreviewRunning());
  EXPECT_TRUE(m.snapshotFrame().isNull());
  EXPECT_EQ(service->currentDeviceHandle(), nullptr);
}

TEST_F(SharedCameraViewModelTest, AnotherCamerasRemovalLeavesThePreviewRunning) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  tavisk_device_internal* b = sdk.addDevice(namedCamera("b"));
  SharedCameraViewModel& m = previewing(0);
  SignalLog log(&m);
  sdk.unplug(b);
  deliverEvents();
  EXPECT_TRUE(m.isPreviewRunning());
  EXPECT_TRUE(service->isPreviewing());
  EXPECT_TRUE(sdk.isPreviewing(a));
  EXPECT_EQ(m.currentDeviceId(), "a");
  EXPECT_EQ(log.names, (QStringList{"removed b", "list"}));
  // The flags could be right while frames no longer arrive, so a new frame is sent through to the
  // model.
  sdk.deliverFrame(a, solidFrame(8, 8, qRgb(4, 5, 6)));
  deliverEvents();
  EXPECT_EQ(m.currentFrame().pixel(0, 0), qRgb(4, 5, 6));
}

TEST_F(SharedCameraViewModelTest, ARefreshThatMissesTheOpenCameraLosesIt) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  SignalLog log(&m);
  // Here the loss is found by comparing lists, not by an event. The removal is therefore announced
  // first, before the preview is taken down; the list signal is still last.
  sdk.removeDevice(a);
  m.refreshDevices();
  EXPECT_EQ(log.names, (QStringList{"removed a", "scale invalid", "frame null", "preview",
                                    "disconnected", "current", "list"}));
  EXPECT_EQ(m.currentDeviceIndex(), -1);
}

TEST_F(SharedCameraViewModelTest, ChoosingTheOpenCameraAgainOrNoneAtAll) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  const int opens = sdk.count(SdkCall::Open, a);
  // Choosing the open camera again must not reopen it, which would interrupt the preview.
  m.setCurrentDeviceIndex(0);
  EXPECT_EQ(sdk.count(SdkCall::Open, a), opens);
  EXPECT_TRUE(m.isPreviewRunning());

  QSignalSpy changed(&m, &SharedCameraViewModel::currentDeviceChanged);
  // -1 means no camera and is a valid choice: the preview stops and the change is announced once,
  // without an error.
  m.setCurrentDeviceIndex(-1);
  EXPECT_EQ(m.currentDeviceIndex(), -1);
  EXPECT_FALSE(m.isPreviewRunning());
  EXPECT_EQ(changed.size(), 1);
  EXPECT_TRUE(sdk.isOpen(a));  // the service keeps its camera

  QSignalSpy errors(&m, &SharedCameraViewModel::errorOccurred);
  // 7 is past the end of the list and -2 is not the value for none, so both are reported as
  // errors.
  m.setCurrentDeviceIndex(7);
  m.setCurrentDeviceIndex(-2);
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0][0].toString(), "Invalid device index");
  // Still no camera after the two refused choices, so there is nothing to preview.
  m.startPreview();
  EXPECT_EQ(m.errorMessage(), "No device selected");
}

TEST_F(SharedCameraViewModelTest, ARefusedCameraLeavesTheEarlierOnePreviewing) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  tavisk_device_internal* b = sdk.addDevice(namedCamera("b"));
  SharedCameraViewModel& m = previewing(0);
  // Makes the next attempt to open b fail with -5. Index, preview and open camera must then still
  // be those of a, so a failed switch costs the user nothing.
  sdk.queueStatus(SdkCall::Open, -5, b);
  m.setCurrentDeviceIndex(1);
  EXPECT_EQ(m.errorMessage(), "Failed to open device");
  EXPECT_EQ(m.currentDeviceIndex(), 0);
  EXPECT_TRUE(m.isPreviewRunning());
  EXPECT_TRUE(sdk.isPreviewing(a));
}

TEST_F(SharedCameraViewModelTest, AnOpenedCameraGetsTheMirrorAndRotation) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = bind();
  // No camera is open yet: both settings are kept in the model and reach the SDK when the camera
  // is opened.
  m.setHorizontalMirror(true);
  m.setRotation(180);
  m.setCurrentDeviceIndex(0);
  EXPECT_EQ(sdk.flip(a), 1);
  EXPECT_EQ(sdk.rotation(a), 180);
  QSignalSpy mirrored(&m, &SharedCameraViewModel::horizontalMirrorChanged);
  m.setHorizontalMirror(false);
  // The value is already false, so the second call gives no signal.
  m.setHorizontalMirror(false);
  EXPECT_EQ(mirrored.size(), 1);
  EXPECT_EQ(sdk.flip(a), 0);
}

TEST_F(SharedCameraViewModelTest, RotationsBecomeQuarterTurns) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  // The angle is cut towards zero to whole quarter turns and then brought into 0 to 270. 359.9 /
  // 90 is cut to 3, giving 270, not rounded up to a full turn; -100 / 90 is cut to -1, which is
  // -90 and so 270.
  const std::pair<double, int> cases[] = {{-90, 270}, {450, 90},    {100, 90}, {-100, 270},
                                          {0, 0},     {359.9, 270}, {720, 0},  {-360, 0}};
  for (const auto& [degrees, stored] : cases) {
    m.setRotation(degrees);
    EXPECT_EQ(m.rotation(), stored) << degrees;
    EXPECT_EQ(sdk.rotation(a), stored) << degrees;
  }
}

TEST_F(SharedCameraViewModelTest, TwoResolutionChangesWithinTheDelayRestartOnce) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  // The preview has already been started once or more, so the restarts are counted from here.
  const int starts = sdk.count(SdkCall::StartPreview, a);
  m.setPreviewSize(QSize(1280, 720));
  // Replaces the first size before its delay is over: the preview stays stopped, and only the
  // latest size leads to a restart.
  m.setPreviewSize(QSize(640, 480));
  EXPECT_FALSE(m.isPreviewRunning());
  ASSERT_TRUE(QTest::qWaitFor([&m] { return m.isPreviewRunning(); }, 10000));
  // The first change's timer expired before the second's, so it has fired by now too.
  EXPECT_EQ(sdk.count(SdkCall::StartPreview, a), starts + 1);
  EXPECT_EQ(sdk.previewSize(a), QSize(640, 480));
}

TEST_F(SharedCameraViewModelTest, AFailedRestartAfterAResolutionChangeIsReported) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  // The preview is already running, so the queued failure meets the restart and not the first
  // start.
  sdk.queueStatus(SdkCall::StartPreview, -5, a);
  QSignalSpy errors(&m, &SharedCameraViewModel::errorOccurred);
  m.setPreviewSize(QSize(640, 480));
  // The restart comes after a delay, so the error arrives only while the event loop runs.
  ASSERT_TRUE(errors.wait(10000));
  EXPECT_EQ(errors.last()[0].toString(), "Failed to switch resolution");
  EXPECT_FALSE(m.isPreviewRunning());
}

TEST_F(SharedCameraViewModelTest, FramesReachTheViewsUnlessPaused) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  SharedCameraViewModel& m = previewing();
  QSignalSpy frames(&m, &SharedCameraViewModel::frameReceived);
  QSignalSpy scale(&m, &SharedCameraViewModel::virtualScaleChanged);
  sdk.deliverFrame(a, solidFrame(64, 48, qRgb(1, 1, 1)));
  deliverEvents();
  ASSERT_EQ(frames.size(), 1);
  ASSERT_EQ(scale.size(), 1);
  // The first value is the size the preview is meant to have, the second the size of the frame
  // that really came.
  EXPECT_EQ(scale[0][0].toSize(), QSize(1920, 1080));
  EXPECT_EQ(scale[0][1].toSize(), QSize(64, 48));

  m.pauseFrames();
  service->stopPreview();  // the next frame is the first after a start: always handed on
  service->startPreview(1920, 1080);
  sdk.deliverFrame(a, solidFrame(64, 48, qRgb(2, 2, 2)));
  deliverEvents();
  // Pausing silences only the signal: the count stays at 1 while the current frame and the
  // snapshot already show the new picture.
  EXPECT_EQ(frames.size(), 1);
  EXPECT_EQ(m.currentFrame().pixel(0, 0), qRgb(2, 2, 2));
  EXPECT_EQ(m.snapshotFrame().pixel(0, 0), qRgb(2, 2, 2));
  m.resumeFrames();
}

TEST_F(SharedCameraViewModelTest, AWaitingCameraOpensAndPreviewsOnceAllowed) {
  sdk.addDevice(namedCamera("a"));
  auto* platform = new ScriptedPermissions;
  // The service takes ownership of the platform; the plain pointer is kept to read the request
  // count and is valid only as long as the service.
  SystemPermissionService permissions(std::unique_ptr<SystemPermissionPlatform>(platform), nullptr);
  SharedCameraViewModel& m = bind();
  m.setPermissionService(&permissions);
  m.setCurrentDeviceIndex(0);
  // Permission is still open, so the choice and the wish to preview are remembered and nothing is
  // opened yet. Once access is granted, both are carried out without another call.
  m.startPreview();
  EXPECT_EQ(m.currentDeviceIndex(), -1);
  EXPECT_FALSE(m.isPreviewRunning());
  ASSERT_TRUE(QTest::qWaitFor([&m] { return m.isPreviewRunning(); }, 10000));
  // Choosing a camera and starting its preview lead to one request, not two.
  EXPECT_EQ(platform->requests, 1);
  EXPECT_EQ(m.currentDeviceId(), "a");
}

TEST_F(SharedCameraViewModelTest, ARefusedPermissionIsReported) {
  sdk.addDevice(namedCamera("a"));
  FakeCameraSpec wifi = namedCamera("wifi://10.0.0.2");
  wifi.transport = TAVISK_TRANSPORT_WIFI;
  sdk.addDevice(wifi);
  // A denied and a restricted permission have different texts, because the user can change only
  // the first in the settings.
  const std::pair<SystemPermissionState, QString> cases[] = {
      {SystemPermissionState::Denied, "摄像头权限未允许，请在设置的“系统权限”中允许访问"},
      {SystemPermissionState::Restricted, "摄像头受系统或组织限制"},
  };
  SharedCameraViewModel& m = bind();
  for (const auto& [state, text] : cases) {
    // A new platform for each state, as the permission service of the previous round has destroyed
    // its own.
    auto* platform = new ScriptedPermissions;
    platform->state = state;
    SystemPermissionService permissions(std::unique_ptr<SystemPermissionPlatform>(platform),
                                        nullptr);
    m.setPermissionService(&permissions);
    m.setCurrentDeviceIndex(0);
    EXPECT_EQ(m.errorMessage(), text);
    EXPECT_EQ(m.currentDeviceIndex(), -1);
    m.setCurrentDeviceIndex(1);  // Wi-Fi cameras need no camera permission
    EXPECT_EQ(m.currentDeviceIndex(), 1);
    // Back to no camera, or the next round would still have the Wi-Fi camera chosen and its check
    // for -1 would fail.
    m.setCurrentDeviceIndex(-1);
  }
}

TEST_F(SharedCameraViewModelTest, AnEventPostedBeforeTheServiceWentIsHarmless) {
  tavisk_device_internal* a = sdk.addDevice(namedCamera("a"));
  previewing();
  sdk.unplug(a);
  // The service goes while the removal is still waiting in the event loop, the reverse of the
  // order in TearDown. The model must end up without a camera, and the SDK without a listener.
  service.reset();
  deliverEvents();
  EXPECT_EQ(model->currentDeviceIndex(), -1);
  EXPECT_FALSE(sdk.hasListener());
}

}  // namespace
