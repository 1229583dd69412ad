// What the flags of a relaunch by the update helper ask of this run.
#pragma once

#include <QString>
#include <QStringList>

struct RelaunchPlan {
  enum class UpdateCheck { Now, Delayed, Never };

  bool removePendingMarker = false;
  QString warning;  // empty when nothing is logged
  UpdateCheck updateCheck = UpdateCheck::Now;

  static constexpr int kDelayedCheckMs = 20000;

  static RelaunchPlan fromArguments(const QStringList& arguments);
};
