// The process's one Qt message handler: every message becomes one UTF-8 line of the daily log
// file "yyyy-MM-dd.log" in the log folder; warnings and worse are repeated on stderr.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace FileLogHandler {

void install();
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
bool isSuppressedMessage(QtMsgType type, const QString& message);

// "yyyy-MM-dd hh:mm:ss.zzz [LBL] file:line message" for the given time.
QString formatLine(const QDateTime& time, QtMsgType type, const QMessageLogContext& context,
                   const QString& message);
// The day's file in `folder`.
QString logFilePath(const QString& folder, const QDate& day);

}  // namespace FileLogHandler
