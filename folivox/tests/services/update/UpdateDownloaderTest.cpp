/*
 * Runs the update downloader against a loopback HTTP server and judges it by its finished, failed
 * and progress signals. The fixture's helper starts a download into a folder that does not exist
 * yet, waits for a report and counts the reports of that call alone, so a test can demand exactly
 * one. Plain tests cover writing, an output that cannot be opened and replacing a running
 * download, while a parameterised suite sends bad answers. The spies collect signals for the whole
 * test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "LoopbackHttpServer.h"
#include "services/update/UpdateDownloader.h"

namespace {

using folivox::testing::LoopbackHttpServer;

class UpdateDownloaderTest : public ::testing::Test {
 protected:
  // Waits for the download's end and returns the number of reports (finished plus failed).
  int downloadAndWait(const QString& path, int timeoutMs) {
    // Reports already collected by an earlier download in the same test are subtracted, so the
    // result counts new ones only.
    const int before = finished_.size() + failed_.size();
    downloader_.download(QUrl(server_.url(path)), folder_.path() + "/sub/dir/out.bin", timeoutMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished_.size() + failed_.size() > before; }, 60000));
    QTest::qWait(50);  // a second report would arrive right after the first
    return finished_.size() + failed_.size() - before;
  }

  QTemporaryDir folder_;
  LoopbackHttpServer server_;
  Quendal::UpdateDownloader downloader_;
  QSignalSpy finished_{&downloader_, &Quendal::UpdateDownloader::finished};
  // The spies follow downloader_ because members are built in declaration order and each spy
  // connects to it on construction.
  QSignalSpy failed_{&downloader_, &Quendal::UpdateDownloader::failed};
  QSignalSpy progress_{&downloader_, &Quendal::UpdateDownloader::progress};
};

TEST_F(UpdateDownloaderTest, WritesTheFileIntoANewFolder) {
  const QByteArray body(300000, 'b');
  server_.serve("/file", body);
  EXPECT_EQ(downloadAndWait("/file", 60000), 1);
  ASSERT_EQ(finished_.size(), 1);
  QFile file(finished_[0][0].toString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), body);
  ASSERT_FALSE(progress_.isEmpty());
  EXPECT_EQ(progress_.last()[0].toLongLong(), body.size());
}

struct FailureCase {
  const char* name;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
  LoopbackHttpServer::Answer answer;
  const char* error;  // empty: the network library's own text
};

class DownloadFailureTest : public UpdateDownloaderTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureTest, FailsOnceAndNeverFinishes) {
  server_.answer("/file", GetParam().answer);
  EXPECT_EQ(downloadAndWait("/file", 300), 1);
  EXPECT_EQ(finished_.size(), 0);
  ASSERT_EQ(failed_.size(), 1);
  // Looks at the first character only: a text that starts with its terminator skips the
  // comparison.
  if (*GetParam().error) {
    EXPECT_EQ(failed_[0][0].toString(), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadFailureTest,
    ::testing::Values(FailureCase{"NotFound", {404, "gone", false}, ""},
                      FailureCase{"EmptyBody", {200, "", false}, "Downloaded file is empty"},
                      FailureCase{"Stalled", {200, "abcdefgh", true}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDownloaderTest, UnwritableOutputFails) {
  downloader_.download(QUrl(server_.url("/file")), "/proc/no/such/file", 0);
  // No event loop runs in between, so the failure has to be emitted before download() returns.
  ASSERT_EQ(failed_.size(), 1);
  EXPECT_EQ(failed_[0][0].toString(), "Cannot open file: /proc/no/such/file");
}

TEST_F(UpdateDownloaderTest, ANewDownloadEndsTheRunningOne) {
  server_.answer("/slow", {200, QByteArray(1000, 's'), true});
  server_.serve("/fast", "fast body");
  downloader_.download(QUrl(server_.url("/slow")), folder_.path() + "/slow.bin", 0);
  // Without this wait the second download could start before the first had reached the server, and
  // nothing would be replaced.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.requests().contains("/slow"); }, 60000));
  EXPECT_EQ(downloadAndWait("/fast", 0), 1);
  ASSERT_EQ(finished_.size(), 1);
  EXPECT_EQ(finished_[0][0].toString(), folder_.path() + "/sub/dir/out.bin");
}

}  // namespace
