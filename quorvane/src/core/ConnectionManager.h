#pragma once

#include <QMetaObject>
#include <functional>
#include <utility>
#include <vector>

// Remembers the signal connections an options panel makes to its own controls, so that the
// panel can cut them while it fills the controls itself and make them again afterwards.
class ConnectionManager {
 public:
  // While an active block lives, the panel's connections are cut; its end makes them again.
  class ScopedBlock {
   public:
    explicit ScopedBlock(ConnectionManager* manager) : m_manager(manager) {}
    ScopedBlock(ScopedBlock&& other) noexcept
        : m_manager(std::exchange(other.m_manager, nullptr)) {}
    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;
    ScopedBlock& operator=(ScopedBlock&&) = delete;
    ~ScopedBlock();

    bool isActive() const { return m_manager != nullptr; }

   private:
    ConnectionManager* m_manager;
  };

  // `connect` makes the panel's connections, handing each to addConnection.
  explicit ConnectionManager(std::function<void()> connect) : m_connect(std::move(connect)) {}

  void addConnection(const QMetaObject::Connection& connection);
  // Inactive (and without effect) when no connection is listed.
  [[nodiscard]] ScopedBlock getScopedBlock();

 private:
  std::function<void()> m_connect;
  std::vector<QMetaObject::Connection> m_connections;
};
