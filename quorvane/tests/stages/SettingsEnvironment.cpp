// Registers the run's own settings folder for this test program.
#include "SettingsEnvironment.h"
