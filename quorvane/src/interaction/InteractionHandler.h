#pragma once

#include <QPointF>
#include <boost/intrusive/list.hpp>
#include <memory>

class InteractionState;
class QPainter;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QContextMenuEvent;

using InteractionHandlerHook =
    boost::intrusive::list_base_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

// One small piece of a view's input behaviour. Preceders see every event before this handler
// and may swallow it; followers see it after, even when this handler accepted it. Being in a
// list at most once, a handler leaves it on its own when destroyed.
class InteractionHandler : public InteractionHandlerHook {
 public:
  using HandlerList =
      boost::intrusive::list<InteractionHandler, boost::intrusive::constant_time_size<false>>;

  InteractionHandler();
  InteractionHandler(const InteractionHandler&) = delete;
  InteractionHandler& operator=(const InteractionHandler&) = delete;
  // Deletes whatever is still linked as a preceder or follower.
  virtual ~InteractionHandler();

  void paint(QPainter& painter, const InteractionState& interaction);
  void proximityUpdate(const QPointF& screenMousePos, InteractionState& interaction);
  void keyPressEvent(QKeyEvent* event, InteractionState& interaction);
  void keyReleaseEvent(QKeyEvent* event, InteractionState& interaction);
  void mousePressEvent(QMouseEvent* event, InteractionState& interaction);
  void mouseReleaseEvent(QMouseEvent* event, InteractionState& interaction);
  void mouseDoubleClickEvent(QMouseEvent* event, InteractionState& interaction);
  void mouseMoveEvent(QMouseEvent* event, InteractionState& interaction);
  void wheelEvent(QWheelEvent* event, InteractionState& interaction);
  void contextMenuEvent(QContextMenuEvent* event, InteractionState& interaction);

  // Preceders see each event first and may swallow it before this handler and its followers.
  void makeLastPreceder(InteractionHandler& handler);
  void makeLastFollower(InteractionHandler& handler);
  void makeFirstFollower(InteractionHandler& handler);
  // The handler runs right before this one, as a sibling in the list this one is in.
  void makePeerPreceder(InteractionHandler& handler);

 protected:
  virtual void onPaint(QPainter&, const InteractionState&) {}
  virtual void onProximityUpdate(const QPointF&, InteractionState&) {}
  virtual void onKeyPress(QKeyEvent*, InteractionState&) {}
  virtual void onKeyRelease(QKeyEvent*, InteractionState&) {}
  virtual void onMousePress(QMouseEvent*, InteractionState&) {}
  virtual void onMouseRelease(QMouseEvent*, InteractionState&) {}
  virtual void onMouseDoubleClick(QMouseEvent*, InteractionState&) {}
  virtual void onMouseMove(QMouseEvent*, InteractionState&) {}
  virtual void onWheel(QWheelEvent*, InteractionState&) {}
  virtual void onContextMenu(QContextMenuEvent*, InteractionState&) {}

 private:
  template <typename Event>
  void dispatch(Event* event, InteractionState& interaction,
                void (InteractionHandler::*dispatcher)(Event*, InteractionState&),
                void (InteractionHandler::*handler)(Event*, InteractionState&));

  std::shared_ptr<HandlerList> m_preceders;
  std::shared_ptr<HandlerList> m_followers;
};
