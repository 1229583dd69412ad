/*
 * Passes QApplication, the widget-capable application class, to the shared Qt test environment
 * macro.
 */
#include "support/QtTestEnvironment.h"

FOLIVOX_QT_TEST_ENVIRONMENT(QApplication);
