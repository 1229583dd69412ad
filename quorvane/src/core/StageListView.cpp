#include "core/StageListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimerEvent>
#include <QToolButton>
#include <algorithm>

#include "core/DotRingAnimation.h"

namespace {

constexpr int kFrameMs = 180;
constexpr int kMarkerSize = 16;

}  // namespace

// Column 0 holds the stage names, column 1 the marker of the stage being processed.
class StageListView::Model : public QAbstractTableModel {
 public:
  Model(const QStringList& names, QObject* parent) : QAbstractTableModel(parent), m_names(names) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : m_names.size();
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (index.column() == 0 && role == Qt::DisplayRole) {
      return m_names.value(index.row());
    }
    if (index.column() == 1 && role == Qt::DecorationRole && index.row() == m_processingRow &&
        !m_pixmap.isNull()) {
      return m_pixmap;
    }
    return QVariant();
  }

  int processingRow() const { return m_processingRow; }
  void setProcessingRow(int row) { m_processingRow = row; }
  void setProcessingPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }

  void reportMarkersChanged(int lastRow) {
    emit dataChanged(index(0, 1), index(std::max(0, lastRow), 1), {Qt::DecorationRole});
  }

 private:
  QStringList m_names;
  int m_processingRow = 0;
  QPixmap m_pixmap;
};

// While a batch runs, rows are drawn neither selected nor hovered: the marker shows the stage.
class StageListView::StateForcingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setForcedOff(QStyle::State states) { m_forcedOff = states; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem forced(option);
    forced.state &= ~m_forcedOff;
    QStyledItemDelegate::paint(painter, forced, index);
  }

 private:
  QStyle::State m_forcedOff = QStyle::State_None;
};

StageListView::StageListView(const QStringList& stageNames, QWidget* parent)
    : QTableView(parent),
      m_model(new Model(stageNames, this)),
      m_delegates{new StateForcingDelegate(this), new StateForcingDelegate(this)},
      m_launchButton(new QToolButton(viewport())) {
  setModel(m_model);
  setItemDelegateForColumn(0, m_delegates[0]);
  setItemDelegateForColumn(1, m_delegates[1]);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(false);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  updateRowSpans();

  m_launchButton->setText(QStringLiteral("\u25B6"));
  m_launchButton->setToolTip(tr("Process all pages from this stage on"));
  m_launchButton->hide();
  connect(m_launchButton, &QToolButton::clicked, this, &StageListView::launchBatchProcessing);

  // One ring turn, a frame per step.
  const QColor head = palette().color(QPalette::Highlight);
  const QColor tail = palette().color(QPalette::Window).darker(130);
  DotRingAnimation ring(10);
  for (bool more = true; more;) {
    QPixmap frame(kMarkerSize, kMarkerSize);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    more = ring.nextFrame(painter, QRectF(frame.rect()), head, tail);
    m_animationFrames.push_back(frame);
  }
}

StageListView::~StageListView() = default;

void StageListView::setBatchProcessingPossible(bool possible) {
  if (possible == m_batchProcessingPossible) {
    return;
  }
  m_batchProcessingPossible = possible;
  if (possible) {
    placeLaunchButton(selectedRow());
  } else if (selectedRow() != -1) {
    m_launchButton->hide();
  }
}

void StageListView::setBatchProcessingInProgress(bool inProgress) {
  if (inProgress == m_batchProcessingInProgress) {
    return;
  }
  m_batchProcessingInProgress = inProgress;
  if (inProgress) {
    if (selectedRow() != -1) {
      m_launchButton->hide();
    }
    updateRowSpans();
    for (StateForcingDelegate* delegate : m_delegates) {
      delegate->setForcedOff(QStyle::State_Selected | QStyle::State_MouseOver);
    }
    animationStep();
    m_timerId = startTimer(kFrameMs, Qt::CoarseTimer);
  } else {
    updateRowSpans();
    placeLaunchButton(selectedRow());
    for (StateForcingDelegate* delegate : m_delegates) {
      delegate->setForcedOff(QStyle::State_None);
    }
    m_model->setProcessingPixmap(QPixmap());
    m_model->reportMarkersChanged(m_model->processingRow());
    if (m_timerId) {
      killTimer(m_timerId);
    }
    m_timerId = 0;
  }
}

void StageListView::ensureSelectedRowVisible() {
  if (!selectionModel()) {
    return;
  }
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    if (index.column() == 0) {
      scrollTo(index, QAbstractItemView::EnsureVisible);
    }
  }
}

void StageListView::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timerId && m_timerId != 0) {
    animationStep();
    return;
  }
  QTableView::timerEvent(event);
}

void StageListView::updateRowSpans() {
  // While a batch runs the second column shows the marker; otherwise the name takes the row.
  if (m_batchProcessingInProgress) {
    clearSpans();
    return;
  }
  for (int row = 0; row < m_model->rowCount(QModelIndex()); ++row) {
    setSpan(row, 0, 1, 2);
  }
}

void StageListView::animationStep() {
  const int row = selectedRow();
  if (!model() || !m_batchProcessingInProgress || row == -1 || m_animationFrames.isEmpty()) {
    return;
  }
  const int lastRow = std::max(m_model->processingRow(), row);
  m_model->setProcessingRow(row);
  m_model->setProcessingPixmap(m_animationFrames[m_animationFrame]);
  m_model->reportMarkersChanged(lastRow);
  m_animationFrame = (m_animationFrame + 1) % m_animationFrames.size();
}

void StageListView::placeLaunchButton(int row) {
  if (row == -1) {
    return;
  }
  QRect rect = visualRect(m_model->index(row, 0));
  rect.setLeft(rect.right() - rect.height() + 1);
  m_launchButton->setGeometry(rect);
  m_launchButton->show();
}

int StageListView::selectedRow() const {
  if (!selectionModel()) {
    return -1;
  }
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    if (index.column() == 0) {
      return index.row();
    }
  }
  return -1;
}
