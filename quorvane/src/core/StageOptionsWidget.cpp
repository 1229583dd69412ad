#include "core/StageOptionsWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

StageOptionsWidget::StageOptionsWidget(const PageSelectionAccessor& pageSelectionAccessor)
    : m_pageSelectionAccessor(pageSelectionAccessor),
      m_connectionManager([this] { setupUiConnections(); }) {}

void StageOptionsWidget::addConnection(const QMetaObject::Connection& connection) {
  m_connectionManager.addConnection(connection);
}

ConnectionManager::ScopedBlock StageOptionsWidget::blockConnections() {
  return m_connectionManager.getScopedBlock();
}

QVBoxLayout* StageOptionsWidget::startForm(const char* objectName, const char* layoutName) {
  if (this->objectName().isEmpty()) setObjectName(objectName);
  setWindowTitle(QCoreApplication::translate(metaObject()->className(), "Form"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(layoutName);
  return layout;
}

QHBoxLayout* StageOptionsWidget::centredRow(const char* name,
                                            std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setObjectName(name);
  row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
  return row;
}
