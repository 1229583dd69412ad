/*
 * Checks how the service keeps track of permission requests on top of a platform object that only
 * lists entries and starts actions. performAction() looks up the entry, marks it as in flight and
 * starts the action; the completion is queued, so the mark lasts until the event loop runs.
 * permissionsChanged is counted throughout to show when a change is announced.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "services/SystemPermissionService.h"

namespace {

// Scripted entries and a platform action that completes at once.
class FakePlatform : public SystemPermissionPlatform {
 public:
  QList<SystemPermissionEntry> entries;
  bool succeeds = true;
  int started = 0;

  QList<SystemPermissionEntry> permissions() const override { return entries; }
  // The completion runs inside this call, before the result is returned, which is the earliest a
  // platform could answer. When the action fails it is not called at all.
  bool startAction(SystemPermissionKind, std::function<void()> completion) override {
    ++started;
    if (succeeds) completion();
    return succeeds;
  }
};

SystemPermissionEntry entry(SystemPermissionKind kind, SystemPermissionAction action) {
  return {kind, SystemPermissionState::NotRequested, action, false};
}

TEST(SystemPermissionService, LinuxListsNothingAndDoesNothing) {
  SystemPermissionService service;
  EXPECT_TRUE(service.platformPermissions().isEmpty());
  EXPECT_TRUE(service.permissions().isEmpty());
  QSignalSpy changed(&service, &SystemPermissionService::permissionsChanged);
  EXPECT_FALSE(service.performAction(SystemPermissionKind::Camera));
  EXPECT_FALSE(service.performAction(SystemPermissionKind::InputMonitoring));
  // Lets queued work run first, so a late signal would be counted too.
  QCoreApplication::processEvents();
  EXPECT_EQ(changed.size(), 0);
}

TEST(SystemPermissionService, ARequestIsInFlightUntilItsQueuedCompletionRuns) {
  auto platform = std::make_unique<FakePlatform>();
  platform->entries = {entry(SystemPermissionKind::Camera, SystemPermissionAction::Request)};
  // Taken before the move: the service owns the platform afterwards, and the pointer is valid only
  // as long as the service is.
  FakePlatform* fake = platform.get();
  SystemPermissionService service(std::move(platform), nullptr);
  QSignalSpy changed(&service, &SystemPermissionService::permissionsChanged);

  ASSERT_TRUE(service.performAction(SystemPermissionKind::Camera));
  // The fake has already completed, yet the entry still counts as in flight because the completion
  // waits in the event queue.
  EXPECT_TRUE(service.permissions().at(0).requestInFlight);
  EXPECT_EQ(changed.size(), 1);
  EXPECT_FALSE(service.performAction(SystemPermissionKind::Camera));  // already in flight
  // The second request was turned away by the service and never reached the platform.
  EXPECT_EQ(fake->started, 1);

  QCoreApplication::processEvents();
  EXPECT_FALSE(service.permissions().at(0).requestInFlight);
  EXPECT_EQ(changed.size(), 2);
}

TEST(SystemPermissionService, BothListsComeFromTheInjectedPlatform) {
  auto platform = std::make_unique<FakePlatform>();
  platform->entries = {entry(SystemPermissionKind::Camera, SystemPermissionAction::Request),
                       entry(SystemPermissionKind::Microphone, SystemPermissionAction::None)};
  SystemPermissionService service(std::move(platform), nullptr);
  ASSERT_TRUE(service.performAction(SystemPermissionKind::Camera));
  // This list is passed on as the platform gave it, whereas permissions() adds the service's own
  // in-flight mark. The same camera entry therefore differs between the two.
  const QList<SystemPermissionEntry> reported = service.platformPermissions();
  ASSERT_EQ(reported.size(), 2);
  EXPECT_EQ(reported.at(1).kind, SystemPermissionKind::Microphone);
  EXPECT_FALSE(reported.at(0).requestInFlight);  // as the platform says
  EXPECT_TRUE(service.permissions().at(0).requestInFlight);
  QCoreApplication::processEvents();
}

TEST(SystemPermissionService, AFailedRequestIsWithdrawnAtOnce) {
  auto platform = std::make_unique<FakePlatform>();
  platform->entries = {entry(SystemPermissionKind::Microphone, SystemPermissionAction::Request)};
  platform->succeeds = false;
  SystemPermissionService service(std::move(platform), nullptr);
  QSignalSpy changed(&service, &SystemPermissionService::permissionsChanged);
  EXPECT_FALSE(service.performAction(SystemPermissionKind::Microphone));
  EXPECT_FALSE(service.permissions().at(0).requestInFlight);
  // One signal for setting the mark and one for taking it back. Both come before performAction()
  // returns, as no events are processed here.
  EXPECT_EQ(changed.size(), 2);
}

TEST(SystemPermissionService, EntriesWithoutActionOrNotListedAreRefused) {
  auto platform = std::make_unique<FakePlatform>();
  // Two separate reasons for refusal: the camera is listed but offers no action, and the
  // microphone is not listed.
  platform->entries = {entry(SystemPermissionKind::Camera, SystemPermissionAction::None)};
  SystemPermissionService service(std::move(platform), nullptr);
  EXPECT_FALSE(service.performAction(SystemPermissionKind::Camera));
  EXPECT_FALSE(service.performAction(SystemPermissionKind::Microphone));
}

TEST(SystemPermissionService, ACompletionAfterTheServiceIsGoneDoesNothing) {
  auto platform = std::make_unique<FakePlatform>();
  platform->entries = {entry(SystemPermissionKind::Camera, SystemPermissionAction::OpenSettings)};
  auto service = std::make_unique<SystemPermissionService>(std::move(platform), nullptr);
  // Declared outside the service, so it can still be read after the service is destroyed.
  int emissions = 0;
  QObject::connect(service.get(), &SystemPermissionService::permissionsChanged,
                   [&emissions] { ++emissions; });
  ASSERT_TRUE(service->performAction(SystemPermissionKind::Camera));
  EXPECT_EQ(emissions, 0);  // the open-settings action reports only later
  // The completion is already queued at this point. Processing events next shows that it neither
  // touches the destroyed service nor emits anything.
  service.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(emissions, 0);
}

}  // namespace
