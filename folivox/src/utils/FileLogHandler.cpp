/*
 * Receives Qt's messages, drops known missing-icon warnings and appends the rest to the log file
 * of the day. messageHandler builds the line before taking the lock, then opens, writes and closes
 * the file for each message, so no handle is kept between messages and a new day starts a new file
 * by itself. A fatal message ends the process once its line is out.
 */
#include "utils/FileLogHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "utils/AppPaths.h"

namespace FileLogHandler {
namespace {

struct Level {
  const char* label;
  int severity;
};

Level levelOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return {"DBG", 0};
    case QtInfoMsg:
      return {"INF", 1};
    case QtWarningMsg:
      return {"WRN", 2};
    case QtCriticalMsg:
      return {"CRT", 3};
    case QtFatalMsg:
      return {"FTL", 3};
  }
  return {"DBG", 0};
}

// Messages below this severity are dropped. 0 lets everything through, 2 would keep WRN, CRT and
// FTL, and a value above 3 would drop even fatal ones.
constexpr int kMinimumSeverity = 0;

// Created on first use, so a message logged during static initialisation finds a working mutex.
QMutex& writeMutex() {
  static QMutex mutex;
  return mutex;
}

// Icons that the resources do not carry and that some widgets still ask for.
const QSet<QString>& suppressedIconNames() {
  static const QSet<QString> names{
      "object-rotate-left.svg",       "object-rotate-right.svg", "single_page_uncut.svg",
      "right_page_plus_offcut.svg",   "two_pages.svg",           "stock-vchain.svg",
      "stock-gravity-north-west.svg", "stock-gravity-north.svg", "stock-gravity-north-east.svg",
      "stock-gravity-west.svg",       "stock-center.svg",        "stock-gravity-east.svg",
      "stock-gravity-south-west.svg", "stock-gravity-south.svg", "stock-gravity-south-east.svg"};
  return names;
}

}  // namespace

void install() { qInstallMessageHandler(&messageHandler); }

bool isSuppressedMessage(QtMsgType type, const QString& message) {
  static const QString prefix = QStringLiteral("Cannot open file ':/icons/");
  static const QString suffix = QStringLiteral("', because: No such file or directory");
  if (type != QtWarningMsg || !message.startsWith(prefix) || !message.endsWith(suffix)) {
    return false;
  }
  // What lies between prefix and suffix is the icon name: 13 characters for
  // ':/icons/two_pages.svg'. Only an exact name from the set is dropped; a warning about any other
  // icon is still logged.
  const int nameLength = message.size() - prefix.size() - suffix.size();
  return nameLength > 0 && suppressedIconNames().contains(message.mid(prefix.size(), nameLength));
}

QString formatLine(const QDateTime& time, QtMsgType type, const QMessageLogContext& context,
                   const QString& message) {
  // Qt passes a null file name when a build records no message context; the line then shows "?".
  const QString file =
      context.file ? QFileInfo(QString::fromUtf8(context.file)).fileName() : QStringLiteral("?");
  // The message goes in last and alone, so a "%1" inside it is never replaced.
  return QStringLiteral("%1 [%2] %3:%4 %5")
      .arg(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
           QString::fromLatin1(levelOf(type).label), file)
      .arg(context.line)
      .arg(message);
}

QString logFilePath(const QString& folder, const QDate& day) {
  return folder + QLatin1Char('/') + day.toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".log");
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (isSuppressedMessage(type, message)) return;
  if (levelOf(type).severity < kMinimumSeverity) return;

  // One reading gives both the time in the line and the file's date, so a line stamped just before
  // midnight goes to that day's file even if the lock comes after it.
  const QDateTime now = QDateTime::currentDateTime();
  const QString line = formatLine(now, type, context, message);
  {
    QMutexLocker lock(&writeMutex());
    const QString folder = AppPaths::logDir();
    QDir().mkpath(folder);
    QFile file(logFilePath(folder, now.date()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
      // UTF-8 whatever the locale, so the file reads the same on every machine.
      QTextStream stream(&file);
      stream.setCodec("UTF-8");
      stream << line << '\n';
      stream.flush();
    }
    // Outside the check on the log file, so a warning still reaches stderr when the file cannot be
    // opened. The lock is still held, which keeps lines from different threads whole.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
      const QByteArray bytes = line.toUtf8();
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
      std::fputc('\n', stderr);
      std::fflush(stderr);
    }
  }
  if (type == QtFatalMsg) std::abort();
}

}  // namespace FileLogHandler
