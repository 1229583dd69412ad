/*
 * Mirrors the view model in a QStandardItemModel, where view-model index i sits in row rowCount()
 * - 1 - i. View-model signals change rows and restart a short single-shot timer; its timeout looks
 * for visible rows without a picture and starts background loads, and each finished load restarts
 * the timer for the rows still waiting. A serial number written at each refill lets late results
 * be recognised and dropped. Selection changes travel both ways, with syncGuard_ or a temporary
 * disconnect stopping the echo. inFlightLoads_ bounds the running loads, and thumbnailLru_ the
 * thumbnails they leave in memory.
 */
#include "views/shared/ImageListWidget.h"

#include <QEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>

#include "views/shared/ImageListItemDelegate.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ScanSweepClock.h"

namespace {

// Sets a flag for the duration of a scope and puts the former value back.
class GuardScope {
 public:
  // Saving the former value, rather than resetting to false, keeps an outer guard in force when
  // scopes nest.
  explicit GuardScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~GuardScope() { flag_ = saved_; }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

constexpr int kProbeStep = 8;

}  // namespace

ImageListWidget::ImageListWidget(QWidget* parent) : QWidget(parent) { setupUi(); }

ImageListWidget::~ImageListWidget() {
  // Done while the view still exists: child widgets are destroyed only after this body, in the
  // base class, and the call needs the viewport to sign it off from the sweep clock.
  setSweepActive(false);
  thumbnailLru_.clear();
  // Running loads end before the watchers (children) go; their results are never delivered.
  thumbnailPool_.waitForDone();
}

void ImageListWidget::setupUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  view_ = new QListView(this);
  view_->setViewMode(QListView::ListMode);
  view_->setFlow(QListView::TopToBottom);
  view_->setIconSize(iconSize_);
  view_->setSpacing(4);
  view_->setUniformItemSizes(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setContentsMargins(0, 0, 0, 0);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setObjectName(QStringLiteral("imageListView"));

  delegate_ = new ImageListItemDelegate(this);
  delegate_->setIconSize(iconSize_);
  delegate_->setOwner(this);
  view_->setItemDelegate(delegate_);

  model_ = new QStandardItemModel(this);
  // The model is set before the selection signals are connected further down, because setModel
  // gives the view a new selection model and a connection to the former one would be lost.
  view_->setModel(model_);
  layout->addWidget(view_);

  connect(view_, &QListView::doubleClicked, this, &ImageListWidget::onItemDoubleClicked);
  connect(view_, &QListView::customContextMenuRequested, this, &ImageListWidget::showContextMenu);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ImageListWidget::onModelSelectionChanged);
  // The view receives the key presses and its viewport the show and resize events, so both are
  // watched.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);

  thumbnailPool_.setMaxThreadCount(kMaxLoads);
  loadTimer_ = new QTimer(this);
  loadTimer_->setSingleShot(true);
  loadTimer_->setInterval(kLoadDelayMs);
  connect(loadTimer_, &QTimer::timeout, this, &ImageListWidget::loadVisibleThumbnails);
  // Each scroll step restarts the timer, so loading waits until scrolling has paused for
  // kLoadDelayMs. qOverload<> picks the start without an argument; the other would take the scroll
  // position as the interval.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, loadTimer_,
          qOverload<>(&QTimer::start));
}

int ImageListWidget::rowCount() const { return model_->rowCount(); }

// Rows fill the viewport less 8 pixels but never get narrower than the icon: with 160 x 120 icons
// a viewport of 300 gives 292 x 148, and one of 100 gives 160 x 148.
QSize ImageListWidget::rowSizeHint() const {
  return QSize(std::max(iconSize_.width(), view_->viewport()->width() - 8),
               iconSize_.height() + 28);
}

// Used for new rows and for refills. Clearing ThumbnailRequestedRole allows another load, and the
// new serial makes a load still running for the old content recognisable. A refill without a path
// has to blank the name and tooltip, which a new item does not have yet.
void ImageListWidget::fillItem(QStandardItem* row, const ImageListViewModel::ImageItem& item,
                               bool creating) {
  row->setData(initialThumbnail(item), ThumbnailRole);
  row->setData(item.filePath, FilePathRole);
  if (creating) row->setData(item.id, ImageIdRole);
  row->setData(item.loading, LoadingRole);
  row->setData(false, ThumbnailRequestedRole);
  row->setData(++serialCounter_, SerialRole);
  row->setData(rowSizeHint(), Qt::SizeHintRole);
  if (!item.filePath.isEmpty()) {
    const QString name = QFileInfo(item.filePath).fileName();
    row->setText(name);
    row->setToolTip(name);
  } else if (!creating) {
    row->setText(QString());
    row->setToolTip(QString());
  }
}

void ImageListWidget::setViewModel(ImageListViewModel* vm) {
  // Without this the former view model would go on changing the list, and setting the same one
  // twice would run each slot twice. The widget does not own the view model.
  if (viewModel_ != nullptr) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = vm;
  if (vm == nullptr) {
    model_->clear();
    return;
  }
  connect(vm, &ImageListViewModel::imageAdded, this, &ImageListWidget::onImageAdded);
  connect(vm, &ImageListViewModel::imageRemoved, this, &ImageListWidget::onImageRemoved);
  connect(vm, &ImageListViewModel::imageUpdated, this, &ImageListWidget::onImageUpdated);
  connect(vm, &ImageListViewModel::imagesCleared, this, &ImageListWidget::onImagesCleared);
  connect(vm, &ImageListViewModel::imagesReloaded, this, &ImageListWidget::reloadAll);
  connect(vm, &ImageListViewModel::selectionChanged, this,
          &ImageListWidget::onViewModelSelectionChanged);
  reloadAll();
}

// Rebuilds everything from the view model. inFlightLoads_ is left alone on purpose: running loads
// still report to onThumbnailLoaded, which counts them down and finds their rows gone.
void ImageListWidget::reloadAll() {
  {
    GuardScope guard(syncGuard_);
    model_->clear();
    thumbnailLru_.clear();
    loadingCount_ = 0;
    setSweepActive(false);
    if (viewModel_ == nullptr) return;
    QList<QStandardItem*> rows;
    rows.reserve(viewModel_->count());
    // Walks from the last item to the first so that the newest lands in row 0, and inserts the
    // rows in one go below.
    for (int i = viewModel_->count() - 1; i >= 0; --i) {
      const ImageListViewModel::ImageItem item = viewModel_->itemAt(i);
      auto* row = new QStandardItem;
      fillItem(row, item, true);
      if (item.loading) ++loadingCount_;
      rows.append(row);
    }
    model_->invisibleRootItem()->appendRows(rows);
    if (loadingCount_ > 0) setSweepActive(true);
    // With 5 items, current index 4 gives row 0, while -1 gives row 5, which does not exist and so
    // leaves no current row. NoUpdate moves the current row without selecting it.
    view_->selectionModel()->setCurrentIndex(
        model_->index(rowCount() - viewModel_->currentIndex() - 1, 0),
        QItemSelectionModel::NoUpdate);
  }
  // Runs after the guard scope has closed; it fetches the selection from the view model and
  // announces it once.
  onViewModelSelectionChanged();
  loadTimer_->start();
}

void ImageListWidget::onImageAdded(int index) {
  if (viewModel_ == nullptr) return;
  GuardScope guard(syncGuard_);
  const ImageListViewModel::ImageItem item = viewModel_->itemAt(index);
  auto* row = new QStandardItem;
  fillItem(row, item, true);
  // The view model already counts the new item: appended as index 4 of 5, it goes to row 0. The
  // clamp keeps the position valid if the two counts differ.
  const int position = std::clamp(viewModel_->count() - index - 1, 0, rowCount());
  model_->insertRow(position, row);
  if (item.loading) {
    ++loadingCount_;
    setSweepActive(true);
  }
  // Moving the current row also changes the view's selection; the guard keeps that from being
  // written to the view model.
  view_->setCurrentIndex(model_->index(position, 0));
  loadTimer_->start();
}

void ImageListWidget::onImageRemoved(int index) {
  GuardScope guard(syncGuard_);
  // Computed from the rows before the removal. The loading flag is likewise read from the row,
  // which still holds it.
  const int row = rowCount() - index - 1;
  if (row < 0 || row >= rowCount()) return;
  if (model_->item(row)->data(LoadingRole).toBool()) {
    if (loadingCount_ >= 2) {
      --loadingCount_;
    } else {
      loadingCount_ = 0;
      setSweepActive(false);
    }
  }
  model_->removeRow(row);
  loadTimer_->start();
}

void ImageListWidget::onImageUpdated(int index) {
  const int row = rowCount() - 1 - index;
  if (viewModel_ != nullptr && row >= 0 && row < rowCount()) {
    // The old flag must be read before refreshRow overwrites it, since only a change may alter the
    // count; an update that leaves the flag as it was must not count twice.
    const bool wasLoading = model_->item(row)->data(LoadingRole).toBool();
    const bool loading = viewModel_->itemAt(index).loading;
    if (wasLoading != loading)
      loadingCount_ = std::max(loading ? loadingCount_ + 1 : loadingCount_ - 1, 0);
    setSweepActive(loadingCount_ > 0);
  }
  refreshRow(row);
}

void ImageListWidget::refreshRow(int row) {
  // Checks the range itself, so onImageUpdated can hand over a row that it found out of bounds.
  if (viewModel_ == nullptr || row < 0 || row >= rowCount()) return;
  fillItem(model_->item(row), viewModel_->itemAt(rowCount() - 1 - row), false);
  loadTimer_->start();
}

void ImageListWidget::onImagesCleared() {
  GuardScope guard(syncGuard_);
  thumbnailLru_.clear();
  loadingCount_ = 0;
  setSweepActive(false);
  model_->clear();
}

void ImageListWidget::onModelSelectionChanged() {
  // The change came from this widget's own update of the rows, not from the user.
  if (syncGuard_) return;
  QList<int> indices;
  const int rows = rowCount();
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
    indices.append(rows - 1 - index.row());
  if (viewModel_ != nullptr) viewModel_->setSelectedIndices(indices);
  emit selectionChanged(indices);
}

// Carries the view model's selection into the view. The slot for the other direction is
// disconnected meanwhile; otherwise clearing and each single select would write a partial
// selection back. Listeners get one signal with the full list at the end. Indices without a row
// are skipped.
void ImageListWidget::onViewModelSelectionChanged() {
  if (viewModel_ == nullptr) return;
  const QList<int> indices = viewModel_->selectedIndices();
  QItemSelectionModel* selection = view_->selectionModel();
  disconnect(selection, &QItemSelectionModel::selectionChanged, this,
             &ImageListWidget::onModelSelectionChanged);
  // clearSelection, unlike clear, leaves the current row in place.
  selection->clearSelection();
  for (int index : indices) {
    const int row = rowCount() - 1 - index;
    if (row >= 0 && row < rowCount())
      selection->select(model_->index(row, 0), QItemSelectionModel::Select);
  }
  connect(selection, &QItemSelectionModel::selectionChanged, this,
          &ImageListWidget::onModelSelectionChanged);
  emit selectionChanged(indices);
}

// Double clicks are told apart by the delegate (name strip or picture).
void ImageListWidget::onItemDoubleClicked(const QModelIndex&) {}

void ImageListWidget::showContextMenu(const QPoint& pos) {
  if (!interactive_) return;
  const QModelIndex index = view_->indexAt(pos);
  if (!index.isValid()) return;
  emit contextMenuRequested(rowCount() - 1 - index.row(), view_->mapToGlobal(pos));
}

// The delegate must be armed before edit is called, as createEditor returns null otherwise.
void ImageListWidget::beginRename(int row) {
  const QModelIndex index = model_->index(row, 0);
  view_->setCurrentIndex(index);
  delegate_->setEditing(true);
  view_->edit(index);
}

void ImageListWidget::startRename(int index) {
  if (!interactive_ || index < 0 || index >= rowCount()) return;
  beginRename(rowCount() - 1 - index);
}

bool ImageListWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() &&
      (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
    loadTimer_->start();
  } else if (watched == view_ && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
             view_->currentIndex().isValid()) {
    // F2 is consumed even while not interactive, so the view does not start its own edit for the
    // key.
    if (interactive_) beginRename(view_->currentIndex().row());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ImageListWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Hints depend on the viewport width, so they are renewed before the view lays out its rows
  // again.
  updateSizeHints();
  view_->doItemsLayout();
  loadTimer_->start();
}

void ImageListWidget::updateSizeHints() {
  const QSize hint = rowSizeHint();
  for (int row = 0; row < rowCount(); ++row) model_->item(row)->setData(hint, Qt::SizeHintRole);
}

void ImageListWidget::setSweepActive(bool on) {
  // Repeated calls with the same state do nothing, so callers can pass the state they have just
  // worked out without checking it first.
  if (on == sweepActive_) return;
  sweepActive_ = on;
  ScanSweepClock::instance()->setWidgetActive(view_->viewport(), on);
  view_->viewport()->update();
}

// Finds the rows on screen by probing the view and starts loads for those lacking a picture, up to
// kMaxLoads at once. It gives up while hidden or full; a show event or a finished load starts the
// timer again.
void ImageListWidget::loadVisibleThumbnails() {
  QWidget* viewport = view_->viewport();
  if (viewModel_ == nullptr || !testAttribute(Qt::WA_WState_Visible) ||
      inFlightLoads_ >= kMaxLoads || rowCount() == 0 || viewport->height() <= 0) {
    return;
  }
  int smallest = rowCount();
  int largest = -1;
  for (int y = 0; y < viewport->height(); y += kProbeStep) {
    const QModelIndex index = view_->indexAt(QPoint(8, y));
    // A probe can fall into the gap between two rows or below the last one.
    if (!index.isValid()) continue;
    smallest = std::min(smallest, index.row());
    largest = std::max(largest, index.row());
  }
  if (largest < 0) return;
  // One row of margin above and below, so a short scroll finds them ready.
  const int first = std::max(smallest - 1, 0);
  const int last = std::min(largest + 1, rowCount() - 1);
  for (int row = first; row <= last && inFlightLoads_ < kMaxLoads; ++row) {
    QStandardItem* item = model_->item(row);
    if (item == nullptr) continue;
    if (!item->data(ThumbnailRole).value<QImage>().isNull()) {
      // Moves a row on screen to the recent end, so it is evicted after rows seen longer ago. Rows
      // whose picture came with the item may not be listed at all.
      const int used = thumbnailLru_.indexOf(QPersistentModelIndex(item->index()));
      if (used >= 0) thumbnailLru_.move(used, thumbnailLru_.size() - 1);
      continue;
    }
    // The flag stays set after a load that gave nothing, so an undecodable file is not tried again
    // at each timeout.
    if (item->data(ThumbnailRequestedRole).toBool()) continue;
    const ImageListViewModel::ImageItem source = viewModel_->itemAt(rowCount() - 1 - row);
    if (source.filePath.isEmpty()) continue;
    item->setData(true, ThumbnailRequestedRole);
    ++inFlightLoads_;
    auto* watcher = new QFutureWatcher<QImage>(this);
    const QPersistentModelIndex target(item->index());
    const qint64 serial = item->data(SerialRole).toLongLong();
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, target, serial] { onThumbnailLoaded(watcher, target, serial); });
    // The connection above comes first so that a load finishing at once is not missed. The item
    // and size are passed as copies, so the pool thread never reads the model.
    watcher->setFuture(QtConcurrent::run(&thumbnailPool_, loadThumbnailImage, source, iconSize_));
  }
}

void ImageListWidget::onThumbnailLoaded(QFutureWatcher<QImage>* watcher,
                                        const QPersistentModelIndex& row, qint64 serial) {
  // Counted down before any test, because a dropped result frees its load slot too.
  --inFlightLoads_;
  QStandardItem* item = row.isValid() ? model_->itemFromIndex(row) : nullptr;
  // A row refilled meanwhile carries a new serial: this result belongs to its old content.
  if (item != nullptr && item->data(SerialRole).toLongLong() == serial) {
    const QImage thumbnail = watcher->result();
    item->setData(thumbnail, ThumbnailRole);
    if (!thumbnail.isNull()) {
      // Removing the row first keeps it listed once when it is loaded again after a refill.
      thumbnailLru_.removeAll(row);
      thumbnailLru_.append(row);
    }
  }
  // The 65th entry pushes out the oldest. Entries of deleted rows are just dropped; a live row
  // loses its picture and its requested flag, so it loads again when it returns to the screen.
  while (thumbnailLru_.size() > kMaxLoadedThumbnails) {
    const QPersistentModelIndex oldest = thumbnailLru_.takeFirst();
    if (!oldest.isValid()) continue;
    QStandardItem* evicted = model_->itemFromIndex(oldest);
    evicted->setData(QImage(), ThumbnailRole);
    evicted->setData(false, ThumbnailRequestedRole);
  }
  // Deletion is deferred because this runs inside the watcher's own finished signal.
  watcher->deleteLater();
  loadTimer_->start();
}
