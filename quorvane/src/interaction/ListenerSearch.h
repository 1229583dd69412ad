#pragma once

#include <QStatusBar>

class QWidget;

// The status bar the widget's main window already has, where the views look for their
// listeners (`findInObjectTree`); null for another kind of window or a main window without one
// (QMainWindow::statusBar() would make an empty bar).
QStatusBar* existingStatusBar(QWidget* widget);
