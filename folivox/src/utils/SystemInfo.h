// The runtime-environment block of the start-up log, and the system's display name.
#pragma once

#include <QString>

namespace SystemInfo {

void logRuntimeEnvironment();
// "label value" as one information line, unquoted.
void logLine(const QString& label, const QString& value);
// The distribution's name from os-release (PRETTY_NAME), else Qt's product name.
QString osDisplayName();
// PRETTY_NAME of an os-release text; empty when it has none.
QString prettyNameFromOsRelease(const QByteArray& osRelease);

}  // namespace SystemInfo
