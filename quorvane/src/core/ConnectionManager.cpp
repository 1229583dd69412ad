#include "core/ConnectionManager.h"

#include <QObject>

ConnectionManager::ScopedBlock::~ScopedBlock() {
  if (m_manager) {
    m_manager->m_connect();
  }
}

void ConnectionManager::addConnection(const QMetaObject::Connection& connection) {
  m_connections.push_back(connection);
}

ConnectionManager::ScopedBlock ConnectionManager::getScopedBlock() {
  if (m_connections.empty()) {
    return ScopedBlock(nullptr);
  }
  for (const QMetaObject::Connection& connection : m_connections) {
    QObject::disconnect(connection);
  }
  m_connections.clear();
  return ScopedBlock(this);
}
