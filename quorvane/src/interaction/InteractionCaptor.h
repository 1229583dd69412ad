#pragma once

#include <QCursor>
#include <QString>
#include <boost/intrusive/list.hpp>

using InteractionCaptorHook =
    boost::intrusive::list_base_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

// The token by which a handler leads by proximity or holds the capture, with the cursors and
// status tips the view shows meanwhile. Destroying it ends its capture or leadership.
class InteractionCaptor : public InteractionCaptorHook {
 public:
  InteractionCaptor() = default;
  InteractionCaptor(const InteractionCaptor&) = delete;
  InteractionCaptor& operator=(const InteractionCaptor&) = delete;

  const QCursor& proximityCursor() const { return m_proximityCursor; }
  void setProximityCursor(const QCursor& cursor) { m_proximityCursor = cursor; }
  const QCursor& interactionCursor() const { return m_interactionCursor; }
  void setInteractionCursor(const QCursor& cursor) { m_interactionCursor = cursor; }
  const QString& proximityStatusTip() const { return m_proximityStatusTip; }
  void setProximityStatusTip(const QString& tip) { m_proximityStatusTip = tip; }
  const QString& interactionStatusTip() const { return m_interactionStatusTip; }
  void setInteractionStatusTip(const QString& tip) { m_interactionStatusTip = tip; }

  void release() { unlink(); }

 private:
  QCursor m_proximityCursor;
  QCursor m_interactionCursor;
  QString m_proximityStatusTip;
  QString m_interactionStatusTip;
};
