#pragma once

#include <QCursor>
#include <QString>
#include <climits>

#include "core/Proximity.h"
#include "interaction/InteractionCaptor.h"

// Who holds a view's interaction, and while nobody does, which captor is nearest the cursor at
// the highest priority.
class InteractionState {
 public:
  InteractionState() = default;
  InteractionState(const InteractionState&) = delete;
  InteractionState& operator=(const InteractionState&) = delete;
  // Unlinks every captor still capturing or leading.
  ~InteractionState();

  // A leader becomes a captor.
  void capture(InteractionCaptor& captor);
  bool captured() const { return !m_captorList.empty(); }
  bool capturedBy(const InteractionCaptor& captor) const;

  void resetProximity();
  // Offers the captor as leader; an infinitely far threshold stands for proximityThreshold().
  void updateProximity(InteractionCaptor& captor, const Proximity& proximity, int priority = 0,
                       const Proximity& threshold = Proximity());
  bool proximityLeader(const InteractionCaptor& captor) const;
  Proximity proximityThreshold() const { return m_proximityThreshold; }

  QCursor cursor() const;
  QString statusTip() const;

  const QString& defaultStatusTip() const { return m_defaultStatusTip; }
  void setDefaultStatusTip(const QString& tip) { m_defaultStatusTip = tip; }

  bool redrawRequested() const { return m_redrawRequested; }
  void setRedrawRequested(bool requested) { m_redrawRequested = requested; }

 private:
  using CaptorList =
      boost::intrusive::list<InteractionCaptor, boost::intrusive::constant_time_size<false>>;

  QString m_defaultStatusTip;
  CaptorList m_captorList;
  CaptorList m_proximityLeaderList;
  Proximity m_bestProximity;
  // 10 widget pixels.
  Proximity m_proximityThreshold = Proximity::fromSqDist(100);
  int m_bestProximityPriority = INT_MIN;
  bool m_redrawRequested = false;
};
