// Keeps every top-level window inside the work area of its screen, across fractional scaling
// and monitors of different density.
#pragma once

class QApplication;

namespace DisplayScaling {

// Before the application object exists: high-DPI scaling with fractional factors as they are.
void configureHighDpi();
// Creates the one WindowAdapter as a child of the application (a second call does nothing).
void install(QApplication* application);

}  // namespace DisplayScaling
