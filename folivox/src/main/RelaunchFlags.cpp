/*
 * Only reads the arguments and returns a plan of plain values; removing the marker, logging and
 * scheduling the check are left to the caller.
 */
#include "main/RelaunchFlags.h"

RelaunchPlan RelaunchPlan::fromArguments(const QStringList& arguments) {
  RelaunchPlan plan;
  const bool sessionRelaunch = arguments.contains(QStringLiteral("--session-relaunch"));
  // Success flags are tested first, so "--update-failed" has no effect beside one of them. With
  // both success flags present, the session text is the one logged.
  if (sessionRelaunch || arguments.contains(QStringLiteral("--update-success"))) {
    plan.removePendingMarker = true;
    plan.warning = sessionRelaunch ? QStringLiteral("Relaunched via desktop session after update")
                                   : QStringLiteral("Update applied successfully");
    plan.updateCheck = UpdateCheck::Delayed;
  } else if (arguments.contains(QStringLiteral("--update-failed"))) {
    plan.warning = QStringLiteral("Update failed, rolled back to previous version");
    plan.updateCheck = UpdateCheck::Never;
  }
  return plan;
}
