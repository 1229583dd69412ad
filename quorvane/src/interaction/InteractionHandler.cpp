/*
 * Walks a tree of handlers for paint, proximity and input: first the preceders of a node, then its
 * own hook, then its followers, where each child repeats the walk over its own lists. The lists
 * are intrusive, so a handler sits in at most one of them and has to be unlinked before it is
 * placed elsewhere. For input events the accepted flag decides how far the walk goes; painting and
 * proximity updates reach the whole tree.
 */
#include "interaction/InteractionHandler.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Calls fn on every element, reading the next one first: a handler may unlink or delete itself
// from inside the call.
template <typename Fn>
void forEachInteractionHandler(InteractionHandler::HandlerList& list, Fn fn) {
  // During the call the iterator already stands on the next element, so that one has to stay
  // linked until fn returns.
  for (auto it = list.begin(); it != list.end();) {
    InteractionHandler& handler = *it;
    ++it;
    fn(handler);
  }
}

void deleteLinkedHandlers(InteractionHandler::HandlerList& list) {
  while (!list.empty()) {
    InteractionHandler* handler = &list.front();
    // The handler is off the list before its destructor runs, and the front is read afresh on each
    // pass, so handlers that a destructor unlinks are not met again.
    list.pop_front();
    delete handler;
  }
}

}  // namespace

InteractionHandler::InteractionHandler()
    : m_preceders(std::make_shared<HandlerList>()), m_followers(std::make_shared<HandlerList>()) {}

InteractionHandler::~InteractionHandler() {
  // Members of a derived class are gone by now, so handlers it held by value or by smart pointer
  // have unlinked themselves and are not deleted a second time here.
  deleteLinkedHandlers(*m_preceders);
  deleteLinkedHandlers(*m_followers);
}

void InteractionHandler::paint(QPainter& painter, const InteractionState& interaction) {
  const std::shared_ptr<HandlerList> preceders = m_preceders;
  const std::shared_ptr<HandlerList> followers = m_followers;
  forEachInteractionHandler(*preceders,
                            [&](InteractionHandler& h) { h.paint(painter, interaction); });
  // Pen, transform or clip changes made by the hook are undone here and do not reach the
  // followers.
  painter.save();
  onPaint(painter, interaction);
  painter.restore();
  forEachInteractionHandler(*followers,
                            [&](InteractionHandler& h) { h.paint(painter, interaction); });
}

void InteractionHandler::proximityUpdate(const QPointF& screenMousePos,
                                         InteractionState& interaction) {
  const std::shared_ptr<HandlerList> preceders = m_preceders;
  const std::shared_ptr<HandlerList> followers = m_followers;
  forEachInteractionHandler(
      *preceders, [&](InteractionHandler& h) { h.proximityUpdate(screenMousePos, interaction); });
  onProximityUpdate(screenMousePos, interaction);
  forEachInteractionHandler(
      *followers, [&](InteractionHandler& h) { h.proximityUpdate(screenMousePos, interaction); });
}

// The dispatcher is the public entry point called on the children, so that each walks its own
// lists; the handler is the hook called on this object. For a mouse press they are mousePressEvent
// and onMousePress.
template <typename Event>
void InteractionHandler::dispatch(Event* event, InteractionState& interaction,
                                  void (InteractionHandler::*dispatcher)(Event*, InteractionState&),
                                  void (InteractionHandler::*handler)(Event*, InteractionState&)) {
  // Also the way a preceder blocks its later siblings: the loop still calls them, but they return
  // here. Qt creates events accepted, so whoever starts the walk has to clear the flag first.
  if (event->isAccepted()) return;
  // The lists outlive this handler should it delete itself on the way.
  const std::shared_ptr<HandlerList> preceders = m_preceders;
  const std::shared_ptr<HandlerList> followers = m_followers;
  forEachInteractionHandler(*preceders,
                            [&](InteractionHandler& h) { (h.*dispatcher)(event, interaction); });
  if (event->isAccepted()) return;

  (this->*handler)(event, interaction);
  const bool accepted = event->isAccepted();
  // The followers would return at once on an accepted event. One that accepts it anew still stops
  // the followers after it.
  event->setAccepted(false);
  // Restores this handler's acceptance on leaving the scope, so the caller sees the event as
  // taken. It never clears the flag, so a follower's acceptance survives as well. It refers only
  // to the event, not to the handler, which may be deleted by then.
  struct Reaccept {
    Event* event;
    bool accepted;
    ~Reaccept() {
      if (accepted) event->setAccepted(true);
    }
  } reaccept{event, accepted};
  forEachInteractionHandler(*followers,
                            [&](InteractionHandler& h) { (h.*dispatcher)(event, interaction); });
}

void InteractionHandler::keyPressEvent(QKeyEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::keyPressEvent, &InteractionHandler::onKeyPress);
}

void InteractionHandler::keyReleaseEvent(QKeyEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::keyReleaseEvent,
           &InteractionHandler::onKeyRelease);
}

void InteractionHandler::mousePressEvent(QMouseEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::mousePressEvent,
           &InteractionHandler::onMousePress);
}

void InteractionHandler::mouseReleaseEvent(QMouseEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::mouseReleaseEvent,
           &InteractionHandler::onMouseRelease);
}

void InteractionHandler::mouseDoubleClickEvent(QMouseEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::mouseDoubleClickEvent,
           &InteractionHandler::onMouseDoubleClick);
}

void InteractionHandler::mouseMoveEvent(QMouseEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::mouseMoveEvent,
           &InteractionHandler::onMouseMove);
}

void InteractionHandler::wheelEvent(QWheelEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::wheelEvent, &InteractionHandler::onWheel);
}

void InteractionHandler::contextMenuEvent(QContextMenuEvent* event, InteractionState& interaction) {
  dispatch(event, interaction, &InteractionHandler::contextMenuEvent,
           &InteractionHandler::onContextMenu);
}

void InteractionHandler::makeLastPreceder(InteractionHandler& handler) {
  // With auto_unlink hooks this does nothing for a handler that is in no list, so new handlers and
  // ones moved from another list take the same path.
  handler.unlink();
  m_preceders->push_back(handler);
}

void InteractionHandler::makeLastFollower(InteractionHandler& handler) {
  handler.unlink();
  m_followers->push_back(handler);
}

void InteractionHandler::makeFirstFollower(InteractionHandler& handler) {
  handler.unlink();
  m_followers->push_front(handler);
}

void InteractionHandler::makePeerPreceder(InteractionHandler& handler) {
  // Done before the check below, so the handler leaves its old list even when it gets no new
  // place.
  handler.unlink();
  // Outside any list there is no sibling position to take.
  if (!is_linked()) return;
  // Works on the nodes because this handler does not know which list it is in. That is possible as
  // the lists keep no element count. A list of A, this, B becomes A, handler, this, B.
  HandlerList::node_algorithms::link_before(HandlerList::value_traits::to_node_ptr(*this),
                                            HandlerList::value_traits::to_node_ptr(handler));
}
