#include "app/Application.h"
#include "support/QtTestEnvironment.h"

FOLIVOX_QT_TEST_ENVIRONMENT(Application);
