#pragma once

#include <QSize>
#include <initializer_list>

#include "core/ConnectionManager.h"
#include "core/FilterOptionsWidget.h"
#include "core/PageId.h"
#include "core/PageSelectionAccessor.h"

class QHBoxLayout;
class QVBoxLayout;

// What every stage's options panel is built on: the host's page selection (for its apply
// dialogs), the page it shows, and the connections to its own controls, which the panel cuts
// while it fills the controls itself and makes again afterwards (setupUiConnections).
class StageOptionsWidget : public FilterOptionsWidget {
  Q_OBJECT

 public:
  const PageId& pageId() const { return m_pageId; }

 protected:
  explicit StageOptionsWidget(const PageSelectionAccessor& pageSelectionAccessor);

  // Connects the controls, handing each connection to addConnection.
  virtual void setupUiConnections() = 0;
  void addConnection(const QMetaObject::Connection& connection);
  // While the block lives the connections are cut; its end makes them again.
  [[nodiscard]] ConnectionManager::ScopedBlock blockConnections();

  // The head of a panel's form: its object name (unless it has one), the title "Form" in the
  // panel's own translation context, and its top layout.
  QVBoxLayout* startForm(const char* objectName, const char* layoutName);
  // A row of the widgets centred between two expanding spacers; `name` may be null.
  static QHBoxLayout* centredRow(const char* name, std::initializer_list<QWidget*> widgets);

  PageSelectionAccessor m_pageSelectionAccessor;
  PageId m_pageId;

 private:
  ConnectionManager m_connectionManager;
};
