#pragma once

#include <QPointF>
#include <memory>

// One vertex of an editable zone outline. The vertices form a ring closed through a sentinel:
// each vertex owns the one after it and points back at the one before.
class SplineVertex : public std::enable_shared_from_this<SplineVertex> {
 public:
  using Ptr = std::shared_ptr<SplineVertex>;
  // Whether stepping past the last real vertex reaches the first one.
  enum WrapMode { Always = 0, Never = 1, IfClosed = 2 };

  SplineVertex(SplineVertex* prev, SplineVertex* next);
  SplineVertex(const SplineVertex&) = delete;
  SplineVertex& operator=(const SplineVertex&) = delete;
  virtual ~SplineVertex() = default;

  virtual Ptr selfOrPrecedingReal(WrapMode mode) = 0;
  virtual Ptr selfOrFollowingReal(WrapMode mode) = 0;
  virtual const QPointF& point() const = 0;
  virtual void setPoint(const QPointF& point) = 0;
  // Unlinks the vertex; it lives on while someone else holds it.
  virtual void remove();

  Ptr prev(WrapMode mode) { return m_prev->selfOrPrecedingReal(mode); }
  Ptr next(WrapMode mode) { return m_next->selfOrFollowingReal(mode); }
  Ptr insertBefore(const QPointF& point);
  Ptr insertAfter(const QPointF& point);
  // n steps forward (wrapping) happen before coming back to this vertex.
  bool hasAtLeastOtherVertices(int n);

 protected:
  SplineVertex() = default;
  friend class SentinelSplineVertex;

  SplineVertex* m_prev = nullptr;
  Ptr m_next;
};

class RealSplineVertex : public SplineVertex {
 public:
  RealSplineVertex(const QPointF& point, SplineVertex* prev, SplineVertex* next);

  Ptr selfOrPrecedingReal(WrapMode mode) override;
  Ptr selfOrFollowingReal(WrapMode mode) override;
  const QPointF& point() const override { return m_point; }
  void setPoint(const QPointF& point) override { m_point = point; }

 private:
  QPointF m_point;
};

// Where the ring starts and ends; holds no point.
class SentinelSplineVertex : public SplineVertex {
 public:
  SentinelSplineVertex() = default;
  // Frees every real vertex still in the ring.
  ~SentinelSplineVertex() override;

  // Right after construction into a shared pointer: the empty ring.
  void linkToSelf();

  Ptr selfOrPrecedingReal(WrapMode mode) override;
  Ptr selfOrFollowingReal(WrapMode mode) override;
  const QPointF& point() const override;
  void setPoint(const QPointF& point) override;
  void remove() override;

  Ptr firstVertex() const;
  Ptr lastVertex() const;
  bool isClosed() const { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  // The ring's last real vertex lets go of the sentinel, breaking the ownership cycle.
  void detachFromRing();

 private:
  bool crossesSentinel(WrapMode mode) const {
    return mode == Always || (mode == IfClosed && m_closed);
  }

  bool m_closed = false;
};
