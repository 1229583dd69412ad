/*
 * Checks the log handler at two levels: its pure functions for line format, file name and
 * suppression get fixed inputs, and messageHandler is then run for real against today's file in
 * the log folder. The tests that write remove that file first, so its content comes from them
 * alone.
 */
#include <gtest/gtest.h>

#include <QDebug>
#include <QDir>
#include <QFile>

#include "utils/AppPaths.h"
#include "utils/FileLogHandler.h"

namespace {

// A fixed time with distinct fields shows any swapped or badly padded one, milliseconds included.
const QDateTime kNoon(QDate(2026, 3, 14), QTime(12, 34, 56, 789));

TEST(FileLogHandler, LineNamesTimeLevelFileAndLine) {
  const QMessageLogContext context("/work/src/services/CameraService.cpp", 100, "f", "default");
  EXPECT_EQ(FileLogHandler::formatLine(kNoon, QtWarningMsg, context, "camera gone"),
            "2026-03-14 12:34:56.789 [WRN] CameraService.cpp:100 camera gone");
}

TEST(FileLogHandler, LevelLabelsAndMissingSource) {
  const QMessageLogContext none;
  const struct {
    QtMsgType type;
    const char* label;
  } cases[] = {{QtDebugMsg, "[DBG]"},
               {QtInfoMsg, "[INF]"},
               {QtWarningMsg, "[WRN]"},
               {QtCriticalMsg, "[CRT]"},
               {QtFatalMsg, "[FTL]"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileLogHandler::formatLine(kNoon, c.type, none, "m"),
              QString("2026-03-14 12:34:56.789 ") + c.label + " ?:0 m");
  }
}

TEST(FileLogHandler, PercentSequencesInTheMessageStayAsTheyAre) {
  const QMessageLogContext none;
  // Chained QString::arg calls would take %1 in the message for a placeholder, so its text must
  // not pass through a later arg.
  EXPECT_TRUE(FileLogHandler::formatLine(kNoon, QtInfoMsg, none, "100%1 done %2")
                  .endsWith(" 100%1 done %2"));
}

TEST(FileLogHandler, EachDayHasItsOwnFile) {
  EXPECT_EQ(FileLogHandler::logFilePath("/l", QDate(2026, 12, 31)), "/l/2026-12-31.log");
  EXPECT_EQ(FileLogHandler::logFilePath("/l", QDate(2027, 1, 1)), "/l/2027-01-01.log");
}

TEST(FileLogHandler, OnlyTheKnownMissingIconsAreSuppressed) {
  const auto warning = [](const QString& name) {
    return "Cannot open file ':/icons/" + name + "', because: No such file or directory";
  };
  // Suppression needs both the warning level and the full text around a listed icon: the same text
  // as info is kept, and so is the bare file name.
  EXPECT_TRUE(FileLogHandler::isSuppressedMessage(QtWarningMsg, warning("stock-center.svg")));
  EXPECT_TRUE(FileLogHandler::isSuppressedMessage(QtWarningMsg, warning("two_pages.svg")));
  EXPECT_FALSE(FileLogHandler::isSuppressedMessage(QtWarningMsg, warning("settings.svg")));
  EXPECT_FALSE(FileLogHandler::isSuppressedMessage(QtInfoMsg, warning("stock-center.svg")));
  EXPECT_FALSE(FileLogHandler::isSuppressedMessage(QtWarningMsg, "stock-center.svg"));
}

TEST(FileLogHandler, WritesUtf8LinesToTodaysFile) {
  const QString path = FileLogHandler::logFilePath(AppPaths::logDir(), QDate::currentDate());
  QFile::remove(path);
  const QMessageLogContext context("a/b/Probe.cpp", 7, "f", "default");
  FileLogHandler::messageHandler(QtInfoMsg, context, QString::fromUtf8("保存失败 ünïcode"));
  // Sent through the handler itself to show that the suppression is applied on writing, not only
  // in the query function.
  FileLogHandler::messageHandler(QtWarningMsg, context,
                                 "Cannot open file ':/icons/stock-center.svg', because: No such "
                                 "file or directory");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 2);  // one line and the final line feed; the icon warning is dropped
  EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8("[INF] Probe.cpp:7 保存失败 ünïcode").toUtf8()));
}

TEST(FileLogHandler, ALoggedLineNamesTheFileAndLineThatLoggedIt) {
  const QString path = FileLogHandler::logFilePath(AppPaths::logDir(), QDate::currentDate());
  QFile::remove(path);
  const QtMessageHandler previous = qInstallMessageHandler(&FileLogHandler::messageHandler);
  // Must stay directly above the qInfo line, since the expected number is this line's plus one.
  const int line = __LINE__ + 1;
  qInfo() << "where am I";
  // Restored before the ASSERT below, so an early return cannot leave the handler installed.
  qInstallMessageHandler(previous);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Qt fills in file and line in release builds only if QT_MESSAGELOGCONTEXT is defined; without
  // it the line would read ?:0.
  EXPECT_TRUE(file.readAll().contains(
      QStringLiteral("[INF] FileLogHandlerTest.cpp:%1 where am I").arg(line).toUtf8()));
}

}  // namespace
