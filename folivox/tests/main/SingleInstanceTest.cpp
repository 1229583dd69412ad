/*
 * Runs two guards of one name in one temporary folder, inside one process, to check locking,
 * waking the holder, release on destruction and takeover of a stale lock.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include "main/SingleInstance.h"

namespace {

TEST(SingleInstance, ASecondGuardFailsAndPokesTheFirst) {
  QTemporaryDir folder;
  SingleInstance first("Probe", folder.path());
  ASSERT_TRUE(first.tryAcquire());
  EXPECT_EQ(first.lockFilePath(), folder.path() + "/Probe.lock");
  QSignalSpy raised(&first, &SingleInstance::raiseRequested);

  SingleInstance second("Probe", folder.path());
  EXPECT_FALSE(second.tryAcquire());
  second.pokeRunningInstance();
  // The poke arrives through the event loop that wait() runs; a signal emitted before wait() would
  // not count.
  EXPECT_TRUE(raised.wait(2000));
}

TEST(SingleInstance, TheLockIsReleasedWithTheGuard) {
  QTemporaryDir folder;
  {
    SingleInstance first("Probe", folder.path());
    ASSERT_TRUE(first.tryAcquire());
  }
  EXPECT_FALSE(QFile::exists(folder.path() + "/Probe.lock"));
  SingleInstance next("Probe", folder.path());
  EXPECT_TRUE(next.tryAcquire());
}

TEST(SingleInstance, ALockLeftByADeadProcessIsTakenOver) {
  QTemporaryDir folder;
  // The lock file format of QLockFile: pid, application name, host name.
  QFile stale(folder.path() + "/Probe.lock");
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  // The host name must be this machine's, because a pid can be checked for life on its own host
  // only.
  stale.write("999999\nfolivox\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  SingleInstance guard("Probe", folder.path());
  EXPECT_TRUE(guard.tryAcquire());
}

}  // namespace
