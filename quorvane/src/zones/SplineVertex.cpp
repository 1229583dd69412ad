#include "zones/SplineVertex.h"

#include <stdexcept>

SplineVertex::SplineVertex(SplineVertex* prev, SplineVertex* next)
    : m_prev(prev), m_next(next->shared_from_this()) {}

void SplineVertex::remove() {
  m_next->m_prev = m_prev;
  // The previous vertex takes over this one's successor; this one holds the link to itself
  // until it lets go below.
  m_prev->m_next.swap(m_next);
  m_prev = nullptr;
  m_next.reset();
}

SplineVertex::Ptr SplineVertex::insertBefore(const QPointF& point) {
  auto vertex = std::make_shared<RealSplineVertex>(point, m_prev, this);
  m_prev->m_next = vertex;
  m_prev = vertex.get();
  return vertex;
}

SplineVertex::Ptr SplineVertex::insertAfter(const QPointF& point) {
  auto vertex = std::make_shared<RealSplineVertex>(point, this, m_next.get());
  m_next->m_prev = vertex.get();
  m_next = vertex;
  return vertex;
}

bool SplineVertex::hasAtLeastOtherVertices(int n) {
  Ptr vertex = next(Always);
  for (int steps = 0; steps < n; ++steps) {
    if (!vertex || vertex.get() == this) return false;
    vertex = vertex->next(Always);
  }
  return true;
}

RealSplineVertex::RealSplineVertex(const QPointF& point, SplineVertex* prev, SplineVertex* next)
    : SplineVertex(prev, next), m_point(point) {}

SplineVertex::Ptr RealSplineVertex::selfOrPrecedingReal(WrapMode) { return shared_from_this(); }

SplineVertex::Ptr RealSplineVertex::selfOrFollowingReal(WrapMode) { return shared_from_this(); }

SentinelSplineVertex::~SentinelSplineVertex() {
  // Front to back without recursion, so long outlines do not exhaust the stack.
  Ptr vertex = std::move(m_next);
  while (vertex && vertex.get() != this) {
    Ptr following = std::move(vertex->m_next);
    vertex->m_prev = nullptr;
    vertex = std::move(following);
  }
}

void SentinelSplineVertex::linkToSelf() {
  m_prev = this;
  m_next = shared_from_this();
}

void SentinelSplineVertex::detachFromRing() {
  if (!m_prev) return;
  m_prev->m_next.reset();
  m_prev = nullptr;
}

SplineVertex::Ptr SentinelSplineVertex::selfOrPrecedingReal(WrapMode mode) {
  return crossesSentinel(mode) ? lastVertex() : nullptr;
}

SplineVertex::Ptr SentinelSplineVertex::selfOrFollowingReal(WrapMode mode) {
  return crossesSentinel(mode) ? firstVertex() : nullptr;
}

const QPointF& SentinelSplineVertex::point() const {
  throw std::logic_error("Illegal call to SentinelSplineVertex::point()");
}

void SentinelSplineVertex::setPoint(const QPointF&) {
  throw std::logic_error("Illegal call to SentinelSplineVertex::setPoint()");
}

void SentinelSplineVertex::remove() {
  throw std::logic_error("Illegal call to SentinelSplineVertex::remove()");
}

SplineVertex::Ptr SentinelSplineVertex::firstVertex() const {
  return m_next.get() == this ? nullptr : m_next;
}

SplineVertex::Ptr SentinelSplineVertex::lastVertex() const {
  if (!m_prev || m_prev == this) return nullptr;
  return m_prev->shared_from_this();
}
