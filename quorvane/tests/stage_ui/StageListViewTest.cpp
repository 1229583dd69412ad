/*
 * Checks a two-column list of six stages: where its launch button sits, how a batch run is marked,
 * and how the selected row is scrolled into view. The fixture shows the list at a fixed size, and
 * tests select rows, switch the batch states and read the button, the column spans and the
 * decoration in column 1.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QToolButton>

#include "WithTestApplication.h"
#include "core/StageListView.h"

namespace {

class StageListViewTest : public WithTestApplication, public ::testing::Test {
 protected:
  StageListViewTest() {
    view.resize(300, 400);
    view.show();
    QCoreApplication::processEvents();
  }

  QToolButton* launchButton() { return view.findChild<QToolButton*>(); }
  QVariant markerOf(int row) { return view.model()->index(row, 1).data(Qt::DecorationRole); }
  void select(int row) { view.selectRow(row); }

  StageListView view{
      {"Fix Orientation", "Split Pages", "Deskew", "Select Content", "Margins", "Output"}};
};

TEST_F(StageListViewTest, TheLaunchButtonSitsSquareAtTheRightEndOfTheSelectedStage) {
  select(2);
  view.setBatchProcessingPossible(true);
  ASSERT_TRUE(launchButton());
  EXPECT_TRUE(launchButton()->isVisible());
  const QRect row = view.visualRect(view.model()->index(2, 0));
  // QRect::right() is the last pixel inside the row, hence the + 1. A row 300 wide and 30 high,
  // starting at 0, has its right at 299, so the button covers 270 to 299.
  EXPECT_EQ(launchButton()->geometry(),
            QRect(row.right() - row.height() + 1, row.top(), row.height(), row.height()));
  QSignalSpy launched(&view, &StageListView::launchBatchProcessing);
  launchButton()->click();
  EXPECT_EQ(launched.count(), 1);

  view.setBatchProcessingPossible(false);
  EXPECT_FALSE(launchButton()->isVisible());
}

TEST_F(StageListViewTest, ABatchRunMarksTheSelectedStageInItsOwnColumn) {
  select(3);
  view.setBatchProcessingPossible(true);
  // The stage name spans both columns while no batch runs. During a run the span drops to 1, which
  // frees column 1 for the marker.
  EXPECT_EQ(view.columnSpan(3, 0), 2);
  view.setBatchProcessingInProgress(true);
  EXPECT_FALSE(launchButton()->isVisible());
  EXPECT_EQ(view.columnSpan(3, 0), 1);
  EXPECT_FALSE(markerOf(3).value<QPixmap>().isNull());
  EXPECT_FALSE(markerOf(2).isValid());

  // The marker follows the selection at the next step.
  select(1);
  const QDeadlineTimer deadline(20000);
  // The marker moves while events are processed, not inside select(), so the loop runs them until
  // it appears. The deadline turns a missing marker into a failure instead of a hang.
  while (!markerOf(1).isValid() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_TRUE(markerOf(1).isValid());
  EXPECT_FALSE(markerOf(3).isValid());

  view.setBatchProcessingInProgress(false);
  EXPECT_EQ(view.columnSpan(1, 0), 2);
  EXPECT_TRUE(launchButton()->isVisible());
  EXPECT_FALSE(markerOf(1).isValid());
  // Row 3 is checked too, so that no marker is left from the start of the run.
  EXPECT_FALSE(markerOf(3).isValid());
}

TEST_F(StageListViewTest, TheSelectedStageIsScrolledIntoView) {
  // Room for about two of the six rows, so the last one lies outside when the list is at its top.
  view.resize(300, 2 * view.rowHeight(0));
  QCoreApplication::processEvents();
  select(5);
  // Selecting may already have scrolled the list, so it is put back to the top to leave the work
  // to the next call.
  view.scrollToTop();
  view.ensureSelectedRowVisible();
  const QRect row = view.visualRect(view.model()->index(5, 0));
  EXPECT_TRUE(view.viewport()->rect().contains(row)) << row.y();
}

}  // namespace
