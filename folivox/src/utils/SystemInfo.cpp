/*
 * Logs a block of application, system and path details line by line through logLine. The system
 * name comes from the first os-release file that yields one, with Qt's own name as the fallback.
 */
#include "utils/SystemInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>

#include "utils/AppPaths.h"

namespace SystemInfo {

void logLine(const QString& label, const QString& value) { qInfo().noquote() << label << value; }

// Call it once the application object exists with its name and version set, since several values
// are read from it.
void logRuntimeEnvironment() {
  qInfo().noquote() << "=== Runtime environment ===";
  logLine("App:", QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion()));
  logLine("OS:", osDisplayName());
  logLine("Kernel:",
          QStringLiteral("%1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()));
  logLine("Arch:", QStringLiteral("%1 (build: %2)")
                       .arg(QSysInfo::currentCpuArchitecture(), QSysInfo::buildCpuArchitecture()));
  // QT_VERSION_STR is fixed at compile time, while the platform name is read from the running
  // application.
  logLine("Qt:", QStringLiteral("%1 | QPA: %2")
                     .arg(QStringLiteral(QT_VERSION_STR), QGuiApplication::platformName()));
  logLine("Data:", AppPaths::dataRoot());
  logLine("Log:", AppPaths::logDir());
  qInfo().noquote() << "===========================";
}

QString prettyNameFromOsRelease(const QByteArray& osRelease) {
  for (const QByteArray& rawLine : osRelease.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (!line.startsWith("PRETTY_NAME=")) continue;
    // 12 is the length of "PRETTY_NAME=". The line PRETTY_NAME="Foo 1" leaves "Foo 1" with quotes,
    // which are removed only as a matching pair.
    QByteArray value = line.mid(12);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    // The first match decides, even with an empty value; osDisplayName then tries its next source.
    return QString::fromUtf8(value).trimmed();
  }
  return QString();
}

QString osDisplayName() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString name = prettyNameFromOsRelease(file.readAll());
    if (!name.isEmpty()) return name;
  }
  return QSysInfo::prettyProductName();
}

}  // namespace SystemInfo
