/*
 * Finds a main window's status bar among its direct children only, so one nested deeper is not
 * taken.
 */
#include "interaction/ListenerSearch.h"

#include <QMainWindow>
#include <QStatusBar>

QStatusBar* existingStatusBar(QWidget* widget) {
  auto* mainWindow = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
  if (!mainWindow) return nullptr;
  return mainWindow->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}
