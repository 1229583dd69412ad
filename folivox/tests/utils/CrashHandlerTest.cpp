/*
 * Crashes a child process in each test, then lets the parent check how the child ended and what it
 * left in the crash folder. SetUp empties that folder first, so the dump counts are exact.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "utils/AppPaths.h"
#include "utils/CrashHandler.h"

namespace {

QStringList dumpsIn(const QString& folder) {
  return QDir(folder).entryList({"crash_*.dmp"}, QDir::Files);
}

// The fault kills the whole process, so join does not return normally. The pointer is volatile so
// that the store through null is not optimised away.
void crashInWorkerThread() {
  CrashHandler::install();
  std::thread worker([] {
    volatile int* nowhere = nullptr;
    *nowhere = 42;
  });
  worker.join();
}

class CrashHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In this style the child starts the test binary afresh and runs the test again up to its
    // EXPECT_EXIT, SetUp included. Code ahead of that statement must therefore bear running twice.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QDir(AppPaths::crashDir()).removeRecursively();
    QDir().mkpath(AppPaths::dataRoot());  // the handler makes only the last level
  }
};

TEST_F(CrashHandlerTest, CrashInAWorkerThreadLeavesExactlyOneDumpAndEndsBySignal) {
  EXPECT_EXIT(crashInWorkerThread(), ::testing::KilledBySignal(SIGSEGV), "");
  const QStringList dumps = dumpsIn(AppPaths::crashDir());
  ASSERT_EQ(dumps.size(), 1);
  // A name such as crash_20260314_123456_4242.dmp fits: eight digits, six digits, then a number of
  // any length.
  EXPECT_TRUE(QRegularExpression("^crash_\\d{8}_\\d{6}_\\d+\\.dmp$").match(dumps[0]).hasMatch())
      << dumps[0].toStdString();
  QFile dump(AppPaths::crashDir() + "/" + dumps[0]);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  const QByteArray text = dump.readAll();
  EXPECT_TRUE(text.contains("signal 11 (SIGSEGV)"));
  // The write went through a null pointer, hence sixteen zeros.
  EXPECT_TRUE(text.contains("fault address 0x0000000000000000"));
  EXPECT_TRUE(text.contains("rip 0x"));
  EXPECT_TRUE(text.contains("backtrace"));
}

TEST_F(CrashHandlerTest, CrashInTheMainThreadEndsBySignalToo) {
  EXPECT_EXIT(
      {
        CrashHandler::install();
        volatile int* nowhere = nullptr;
        *nowhere = 7;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(dumpsIn(AppPaths::crashDir()).size(), 1);
}

TEST_F(CrashHandlerTest, AbortWritesADumpThenEndsTheProcess) {
  EXPECT_EXIT(
      {
        CrashHandler::install();
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const QStringList dumps = dumpsIn(AppPaths::crashDir());
  ASSERT_EQ(dumps.size(), 1);
  QFile dump(AppPaths::crashDir() + "/" + dumps[0]);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dump.readAll().contains("(SIGABRT)"));
}

// If the handler hung, the alarm would end the child by SIGALRM and the SIGSEGV check would fail.
// The count of one shows that the second fault adds no further dump.
TEST_F(CrashHandlerTest, AFaultWhileTheDumpIsBeingWrittenStillEndsTheProcess) {
  EXPECT_EXIT(
      {
        CrashHandler::install();
        alarm(60);  // a handler that waits for itself would hang here until this fires
        // This thread is the one writing the dump (its own signal stays blocked meanwhile) ...
        sigset_t abortOnly;
        sigemptyset(&abortOnly);
        sigaddset(&abortOnly, SIGABRT);
        pthread_sigmask(SIG_BLOCK, &abortOnly, nullptr);
        CrashHandler::signalHandler(SIGABRT, nullptr, nullptr);
        // ... when a second fault hits it.
        volatile int* nowhere = nullptr;
        *nowhere = 3;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(dumpsIn(AppPaths::crashDir()).size(), 1);
}

TEST_F(CrashHandlerTest, AnUncreatableFolderWritesNothingAndStillEndsBySignal) {
  // A file where the crashes folder should be: neither the folder nor a dump can be made.
  QFile blocker(AppPaths::crashDir());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EXIT(crashInWorkerThread(), ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(QFile(AppPaths::crashDir()).size(), 0);
  // SetUp clears a folder, not a plain file under that name, so the blocker has to go here or
  // later tests would meet it.
  QFile::remove(AppPaths::crashDir());
}

}  // namespace
