#pragma once

#include <QStatusBar>

class ImageViewInfoListener;
class QObject;
class QWidget;
class ZoneModeListener;

// The object itself when it implements the listener, else the first implementer among its
// descendants, each child searched through before the next; null when none (or no object).
ImageViewInfoListener* findImageViewInfoListener(QObject* object);
ZoneModeListener* findZoneModeListener(QObject* object);

// The status bar the widget's main window already has; null for another kind of window or a
// main window without one (QMainWindow::statusBar() would make an empty bar).
QStatusBar* existingStatusBar(QWidget* widget);
