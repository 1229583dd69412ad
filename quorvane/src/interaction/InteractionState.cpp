/*
 * Decides which captor's cursor and status tip a view shows, from a stack of capturers whose last
 * one is in charge and a list of at most one proximity leader. Both lists use the same hook, so a
 * captor is in one of them at a time. Each round of proximity offers needs resetProximity() first,
 * or the old best result still counts.
 */
#include "interaction/InteractionState.h"

InteractionState::~InteractionState() {
  m_captorList.clear();
  m_proximityLeaderList.clear();
}

void InteractionState::capture(InteractionCaptor& captor) {
  captor.unlink();
  m_captorList.push_back(captor);
}

bool InteractionState::capturedBy(const InteractionCaptor& captor) const {
  return !m_captorList.empty() && &m_captorList.back() == &captor;
}

void InteractionState::resetProximity() {
  m_proximityLeaderList.clear();
  m_bestProximity = Proximity();
  m_bestProximityPriority = INT_MIN;
}

void InteractionState::updateProximity(InteractionCaptor& captor, const Proximity& proximity,
                                       int priority, const Proximity& threshold) {
  // Leaves a capturer, or the present leader, where it is; pushing a linked captor would break the
  // list it is in.
  if (captor.is_linked()) return;
  const Proximity limit = threshold == Proximity() ? m_proximityThreshold : threshold;
  if (proximity > limit) return;
  // Priority goes before distance: a captor of priority 0 at 8 pixels beats one of priority -1 at
  // 2 pixels. On a full tie the earlier offer stays.
  const bool better = priority > m_bestProximityPriority ||
                      (priority == m_bestProximityPriority && proximity < m_bestProximity);
  if (!better) return;
  m_proximityLeaderList.clear();
  m_proximityLeaderList.push_back(captor);
  m_bestProximity = proximity;
  m_bestProximityPriority = priority;
}

bool InteractionState::proximityLeader(const InteractionCaptor& captor) const {
  return !m_proximityLeaderList.empty() && &m_proximityLeaderList.front() == &captor;
}

QCursor InteractionState::cursor() const {
  if (!m_captorList.empty()) return m_captorList.back().interactionCursor();
  if (!m_proximityLeaderList.empty()) return m_proximityLeaderList.front().proximityCursor();
  return QCursor();
}

QString InteractionState::statusTip() const {
  if (!m_captorList.empty()) {
    const InteractionCaptor& captor = m_captorList.back();
    // Only a null tip falls back; one set to an empty, non-null string is returned as it is.
    return captor.interactionStatusTip().isNull() ? captor.proximityStatusTip()
                                                  : captor.interactionStatusTip();
  }
  if (!m_proximityLeaderList.empty()) return m_proximityLeaderList.front().proximityStatusTip();
  return m_defaultStatusTip;
}
