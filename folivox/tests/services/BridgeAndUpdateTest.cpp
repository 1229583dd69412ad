/*
 * Checks the WIA bridge and the update service through their public calls: starting, the pipe and
 * teardown for the bridge, and the single step out of idle for the update check. Tests that set an
 * environment variable unset it at their end, because it is process-wide and would reach later
 * tests.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include "pipe/LocalPipeServer.h"
#include "services/CameraService.h"
#include "services/update/UpdateService.h"
#include "services/wia/WiaBridgeService.h"

namespace {

TEST(WiaBridgeService, NeedsACameraServiceAndStartsOnce) {
  Quendal::Wia::WiaBridgeService withoutCamera(nullptr);
  EXPECT_FALSE(withoutCamera.start());

  CameraService camera;
  auto bridge = std::make_unique<Quendal::Wia::WiaBridgeService>(&camera);
  ASSERT_TRUE(bridge->start());
  EXPECT_FALSE(bridge->start());
  const std::string path = Quendal::Wia::WiaBridgeService::pipePath().toStdString();
  EXPECT_TRUE(platform::pipe::pokePipe(path));
  bridge.reset();  // stops and joins the server thread
  // The path must be gone as a file and must also refuse a poke, so a leftover socket fails here.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  EXPECT_FALSE(platform::pipe::pokePipe(path));
}

TEST(WiaBridgeService, PipeNameComesFromTheEnvironmentWhenSet) {
  qputenv("QUENDAL_WIA_PIPE", "/tmp/other.sock");
  EXPECT_EQ(Quendal::Wia::WiaBridgeService::pipePath(), "/tmp/other.sock");
  qunsetenv("QUENDAL_WIA_PIPE");
  EXPECT_TRUE(Quendal::Wia::WiaBridgeService::pipePath().endsWith("/Folivox.Wia.v1"));
}

TEST(UpdateService, ACheckStartsOnlyWhenIdle) {
  qputenv("FOLIVOX_UPDATE_URL", "http://127.0.0.1:9/software/Folivox");
  Quendal::UpdateService updates(nullptr);
  QSignalSpy states(&updates, &Quendal::UpdateService::stateChanged);
  updates.checkForUpdates();
  updates.checkForUpdates();
  // The second call finds the state already at Checking, so it adds no signal.
  EXPECT_EQ(states.size(), 1);
  EXPECT_EQ(updates.state(), Quendal::UpdateState::Checking);
  qunsetenv("FOLIVOX_UPDATE_URL");
}

}  // namespace
