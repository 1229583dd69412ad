#pragma once

// Runs a command-line checker (pngcheck, unzip, pdfinfo) from the machine's packages.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace folivox::testing {

struct ToolRun {
  bool found = false;
  int exitCode = -1;
  QString output;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments) {
  ToolRun run;
  const QString executable = QStandardPaths::findExecutable(program);
  if (executable.isEmpty()) return run;
  run.found = true;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(executable, arguments);
  process.waitForFinished(-1);
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromLocal8Bit(process.readAll());
  return run;
}

}  // namespace folivox::testing

// Skips the test when the checker is missing; scripts/bootstrap installs it.
#define FOLIVOX_RUN_TOOL(run, program, ...)                                              \
  const folivox::testing::ToolRun run = folivox::testing::runTool(program, __VA_ARGS__); \
  if (!run.found) GTEST_SKIP() << program << " is not installed"
