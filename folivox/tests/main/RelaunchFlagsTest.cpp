/*
 * Feeds sample command lines to RelaunchPlan::fromArguments and compares the whole plan it
 * returns: marker removal, warning text and timing of the update check. The cases share one table
 * and are joined into a label for failure output.
 */
#include <gtest/gtest.h>

#include "main/RelaunchFlags.h"

namespace {

TEST(RelaunchPlan, FlagsOfTheUpdateHelperDecideTheUpdateCheck) {
  using Check = RelaunchPlan::UpdateCheck;
  // A success flag outweighs a failure flag even when it comes second, so the fifth row expects
  // the delayed check and marker removal, not Never.
  const struct {
    QStringList arguments;
    bool removeMarker;
    const char* warning;
    Check check;
  } cases[] = {
      {{"folivox"}, false, "", Check::Now},
      {{"folivox", "--update-success"}, true, "Update applied successfully", Check::Delayed},
      {{"folivox", "--session-relaunch"},
       true,
       "Relaunched via desktop session after update",
       Check::Delayed},
      {{"folivox", "--update-failed"},
       false,
       "Update failed, rolled back to previous version",
       Check::Never},
      {{"folivox", "--update-failed", "--update-success"},
       true,
       "Update applied successfully",
       Check::Delayed},
      {{"folivox", "--UPDATE-FAILED"}, false, "", Check::Now},  // case matters
  };
  for (const auto& c : cases) {
    const RelaunchPlan plan = RelaunchPlan::fromArguments(c.arguments);
    const std::string name = c.arguments.join(' ').toStdString();
    EXPECT_EQ(plan.removePendingMarker, c.removeMarker) << name;
    EXPECT_EQ(plan.warning, c.warning) << name;
    EXPECT_EQ(plan.updateCheck, c.check) << name;
  }
}

}  // namespace
