/*
 * Drives handler chains and the interaction state with hand-made events and checks who gets a
 * turn, who leads and who holds the capture. In the handler tests an event enters through the
 * owner and passes its preceders, the owner itself and then its followers, while a shared log
 * records the order. The state tests need no handlers: captors are offered with a distance and a
 * priority, one of them may lead, and a capture suspends that contest until it is released or its
 * captor is destroyed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestApplication.h"
#include "interaction/InteractionHandler.h"
#include "interaction/InteractionState.h"

namespace {

// Records each press it sees under its name, accepting it when told to.
class RecordingHandler : public InteractionHandler {
 public:
  // The log is kept by reference, so it must outlive the handler; the tests declare it first,
  // which makes it the last to be destroyed.
  RecordingHandler(std::string name, std::vector<std::string>& log, bool accepts = false)
      : m_name(std::move(name)), m_log(log), m_accepts(accepts) {}

  std::function<void()> onPress;

 protected:
  void onMousePress(QMouseEvent* event, InteractionState&) override {
    m_log.push_back(m_name);
    if (m_accepts) event->accept();
    // Runs last because the callback may delete this handler or throw: the name is already logged,
    // the event already accepted, and no member is used afterwards.
    if (onPress) onPress();
  }
  void onKeyPress(QKeyEvent*, InteractionState&) override { m_log.push_back(m_name); }
  void onPaint(QPainter& painter, const InteractionState&) override {
    m_log.push_back(m_name);
    painter.setOpacity(0.25);  // Must not leak into the next handler's painting.
  }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
  bool m_accepts;
};

// Qt creates events in the accepted state. Clearing the flag first means that an accepted event
// after the dispatch can only come from a handler.
QMouseEvent unacceptedPress() {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  event.ignore();
  return event;
}

TEST(InteractionHandlerTest, AcceptanceDecidesWhoSeesAnEvent) {
  struct Case {
    const char* description;
    bool precederAccepts, ownerAccepts, firstFollowerAccepts;
    std::vector<std::string> seen;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"nobody accepts", false, false, false, {"pre", "owner", "f1", "f2"}, false},
      {"a preceder hides it from owner and followers", true, false, false, {"pre"}, true},
      {"followers still see what the owner accepted",
       false,
       true,
       false,
       {"pre", "owner", "f1", "f2"},
       true},
      {"an accepting follower hides it from later ones",
       false,
       false,
       true,
       {"pre", "owner", "f1"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::vector<std::string> log;
    // The owner is declared before the handlers linked to it. Locals are destroyed in reverse
    // order, so the others unlink themselves first and the owner never tries to delete an object
    // on the stack.
    RecordingHandler owner("owner", log, c.ownerAccepts);
    RecordingHandler preceder("pre", log, c.precederAccepts);
    RecordingHandler first("f1", log, c.firstFollowerAccepts);
    RecordingHandler second("f2", log);
    // The second follower goes in at the end and the first one then at the front, so both
    // insertion calls have a part in the expected order f1, f2.
    owner.makeLastFollower(second);
    owner.makeFirstFollower(first);
    owner.makeLastPreceder(preceder);
    InteractionState state;
    QMouseEvent event = unacceptedPress();
    owner.mousePressEvent(&event, state);
    EXPECT_EQ(log, c.seen);
    EXPECT_EQ(event.isAccepted(), c.accepted);
  }
}

TEST(InteractionHandlerTest, PeerPrecederRunsRightBeforeItsSibling) {
  std::vector<std::string> log;
  RecordingHandler owner("owner", log);
  RecordingHandler follower("follower", log);
  owner.makeLastFollower(follower);
  // On the heap: the owner deletes what is still linked to it.
  auto* swallower = new RecordingHandler("swallower", log, true);
  // Puts the swallower into the list that already holds the follower, directly ahead of it. The
  // order becomes owner, swallower, follower, and the last of these is never reached.
  follower.makePeerPreceder(*swallower);
  InteractionState state;
  QMouseEvent event = unacceptedPress();
  owner.mousePressEvent(&event, state);
  // The owner accepted nothing, so the followers run in order and the swallower ends the run.
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "swallower"}));
  EXPECT_TRUE(event.isAccepted());
}

// Key events take the same route as mouse events: with no acceptance the run goes through to the
// last follower, and the flag is still clear at the end.
TEST(InteractionHandlerTest, KeyEventNobodyAcceptsStaysUnaccepted) {
  std::vector<std::string> log;
  RecordingHandler owner("owner", log);
  RecordingHandler follower("follower", log);
  owner.makeLastFollower(follower);
  InteractionState state;
  QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  event.ignore();
  owner.keyPressEvent(&event, state);
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "follower"}));
  EXPECT_FALSE(event.isAccepted());
}

TEST(InteractionHandlerTest, AcceptanceSurvivesAThrowingFollower) {
  std::vector<std::string> log;
  RecordingHandler owner("owner", log, true);
  RecordingHandler follower("follower", log);
  // The owner accepts and the follower then throws without accepting. Followers run in spite of
  // the owner's acceptance, so that acceptance has to hold on the event even when the dispatch is
  // left by an exception.
  follower.onPress = [] { throw std::runtime_error("follower failed"); };
  owner.makeLastFollower(follower);
  InteractionState state;
  QMouseEvent event = unacceptedPress();
  EXPECT_THROW(owner.mousePressEvent(&event, state), std::runtime_error);
  EXPECT_TRUE(event.isAccepted());
}

TEST(InteractionHandlerTest, HandlerMayDeleteItselfDuringDispatch) {
  std::vector<std::string> log;
  RecordingHandler owner("owner", log);
  auto* temporary = new RecordingHandler("temporary", log);
  // A child of the temporary handler: its lists must stay alive until its dispatch ends.
  auto* child = new RecordingHandler("child", log);
  temporary->makeLastFollower(*child);
  RecordingHandler last("last", log);
  // The temporary handler sits between the owner and the last follower, so the dispatch has to go
  // on past an element that vanishes from the list during its own turn.
  owner.makeLastFollower(*temporary);
  owner.makeLastFollower(last);
  temporary->onPress = [temporary] { delete temporary; };
  InteractionState state;
  QMouseEvent event = unacceptedPress();
  owner.mousePressEvent(&event, state);
  // The child went with its owner before its turn came.
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "temporary", "last"}));
}

TEST(InteractionHandlerTest, DestroyingAHandlerDeletesWhatIsStillLinkedAndUnlinksItself) {
  std::vector<std::string> log;
  RecordingHandler root("root", log);
  int destroyed = 0;
  struct Counted : InteractionHandler {
    int& count;
    explicit Counted(int& c) : count(c) {}
    ~Counted() override { ++count; }
  };
  {
    auto* middle = new Counted(destroyed);
    // Both children are on the heap and nothing else keeps a pointer to them, so deleting the
    // middle handler is what must delete them: 1 + 2 gives the count of 3.
    middle->makeLastFollower(*new Counted(destroyed));
    middle->makeLastFollower(*new Counted(destroyed));
    root.makeLastFollower(*middle);
    delete middle;
  }
  EXPECT_EQ(destroyed, 3);
  InteractionState state;
  QMouseEvent event = unacceptedPress();
  root.mousePressEvent(&event, state);  // The root's follower list is empty again.
  EXPECT_EQ(log, (std::vector<std::string>{"root"}));
}

TEST(InteractionHandlerTest, PaintRunsInChainOrderWithThePainterRestored) {
  testApplication();
  std::vector<std::string> log;
  RecordingHandler owner("owner", log);
  RecordingHandler follower("follower", log);
  RecordingHandler peer("peer", log);
  owner.makeLastFollower(follower);
  follower.makePeerPreceder(peer);
  QImage canvas(4, 4, QImage::Format_ARGB32);
  QPainter painter(&canvas);
  InteractionState state;
  owner.paint(painter, state);
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "peer", "follower"}));
  // The follower painted last and also set 0.25, so full opacity here shows that the painter is
  // restored after the final handler too, not just between handlers.
  EXPECT_EQ(painter.opacity(), 1.0);
}

TEST(InteractionStateTest, ProximityLeaderIsTheNearestAtTheHighestPriority) {
  struct Offer {
    // Distances are squared pixels, which makes 100 the 10 px limit and 400 a reach of 20 px.
    double sqDist;
    int priority;
    double threshold;  // 0: the state's own.
  };
  struct Case {
    const char* description;
    std::vector<Offer> offers;
    int leader;  // -1: nobody.
  };
  // The threshold is applied before priorities are compared. In the last case 150 exceeds 100, so
  // priority 3 drops out and the offer at 9 with priority 0 leads; in the third case both are
  // within reach, so 81 at priority 1 beats 4 at priority 0.
  const std::vector<Case> cases = {
      {"equal priority and distance: the first offered", {{25, 0, 0}, {25, 0, 0}}, 0},
      {"equal priority: the nearer", {{49, 0, 0}, {16, 0, 0}}, 1},
      {"priority 1 beats a nearer 0", {{4, 0, 0}, {81, 1, 0}}, 1},
      {"a lower priority never takes over", {{81, 1, 0}, {1, 0, 0}}, 0},
      {"beyond 10 px nothing leads", {{100.5, 5, 0}}, -1},
      {"exactly 10 px still leads", {{100, 0, 0}}, 0},
      {"its own threshold lets it reach further", {{400, 0, 400}}, 0},
      {"a higher priority beyond every threshold loses", {{9, 0, 0}, {150, 3, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    InteractionState state;
    // Sized once, because the state links to captors in place and a growing vector would relocate
    // them. Declared after the state, they are also destroyed before it.
    std::vector<InteractionCaptor> captors(c.offers.size());
    for (size_t i = 0; i < c.offers.size(); ++i) {
      const Offer& o = c.offers[i];
      state.updateProximity(captors[i], Proximity::fromSqDist(o.sqDist), o.priority,
                            o.threshold ? Proximity::fromSqDist(o.threshold) : Proximity());
    }
    for (size_t i = 0; i < captors.size(); ++i) {
      // With a leader of -1 no index matches, so each captor is expected not to lead.
      EXPECT_EQ(state.proximityLeader(captors[i]), static_cast<int>(i) == c.leader) << i;
    }
  }
}

TEST(InteractionStateTest, CaptureTakesTheLeaderAndShutsOutOthers) {
  testApplication();  // the hand cursors are pixmaps
  InteractionState state;
  state.setDefaultStatusTip("idle");
  InteractionCaptor a;
  InteractionCaptor b;
  a.setProximityStatusTip("near a");
  a.setProximityCursor(Qt::OpenHandCursor);
  a.setInteractionCursor(Qt::ClosedHandCursor);
  EXPECT_EQ(state.statusTip(), "idle");
  EXPECT_EQ(state.cursor().shape(), Qt::ArrowCursor);

  state.updateProximity(a, Proximity::fromSqDist(1));
  EXPECT_EQ(state.statusTip(), "near a");
  EXPECT_EQ(state.cursor().shape(), Qt::OpenHandCursor);

  // Capturing ends the captor's role as leader: from here on it counts as captured and no longer
  // as merely near.
  state.capture(a);
  EXPECT_FALSE(state.proximityLeader(a));
  EXPECT_TRUE(state.captured());
  EXPECT_TRUE(state.capturedBy(a));
  // No interaction tip: the proximity tip stands in.
  EXPECT_EQ(state.statusTip(), "near a");
  EXPECT_EQ(state.cursor().shape(), Qt::ClosedHandCursor);
  a.setInteractionStatusTip("dragging a");
  EXPECT_EQ(state.statusTip(), "dragging a");

  state.resetProximity();
  // Distance 0 at priority 9 would win any contest, but offers have no effect during a capture,
  // even one from the captor itself. Resetting the proximity does not end the capture either.
  state.updateProximity(a, Proximity::fromSqDist(0), 9);
  EXPECT_FALSE(state.proximityLeader(a));
  EXPECT_TRUE(state.capturedBy(a));

  a.release();
  EXPECT_FALSE(state.captured());
  state.updateProximity(b, Proximity::fromSqDist(4));
  EXPECT_TRUE(state.proximityLeader(b));
  {
    InteractionCaptor shortLived;
    // Nobody calls release() here. The captor's destruction at the end of the block has to end the
    // capture, or the state would keep referring to a dead object.
    state.capture(shortLived);
    EXPECT_TRUE(state.capturedBy(shortLived));
  }
  EXPECT_FALSE(state.captured());
  state.resetProximity();
  EXPECT_FALSE(state.proximityLeader(b));
  EXPECT_EQ(state.statusTip(), "idle");
}

TEST(InteractionStateTest, CaptorsOutliveTheState) {
  InteractionCaptor leader;
  InteractionCaptor captor;
  {
    // The state dies first here, the reverse of the other tests. Its destructor must leave the
    // leader and the captor unlinked, otherwise they would still point into a destroyed state.
    InteractionState state;
    state.updateProximity(leader, Proximity::fromSqDist(1));
    state.capture(captor);
  }
  EXPECT_FALSE(leader.is_linked());
  EXPECT_FALSE(captor.is_linked());
}

}  // namespace
