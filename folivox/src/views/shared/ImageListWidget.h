// The saved files of one module as a vertical list of cards, newest first: it mirrors an
// ImageListViewModel (which keeps them oldest first), keeps both selections in step, lets the
// user rename a file in place and fills the thumbnails of the visible rows in the background.
// Every index that crosses its interface is a view-model index.
#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QSize>
#include <QThreadPool>
#include <QWidget>

#include "viewmodels/shared/ImageListViewModel.h"

class ImageListItemDelegate;
class QListView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
template <typename T>
class QFutureWatcher;

class ImageListWidget : public QWidget {
  Q_OBJECT

 public:
  enum Roles {
    ImageIdRole = Qt::UserRole,
    ThumbnailRole,
    FilePathRole,
    LoadingRole,
    ThumbnailRequestedRole,
    SerialRole,
  };
  static constexpr int kMaxLoads = 2;
  static constexpr int kMaxLoadedThumbnails = 64;
  static constexpr int kLoadDelayMs = 20;

  explicit ImageListWidget(QWidget* parent = nullptr);
  ~ImageListWidget() override;

  void setViewModel(ImageListViewModel* vm);
  ImageListViewModel* viewModel() const { return viewModel_; }
  // Opens the name editor on the item (does nothing while not interactive).
  void startRename(int index);
  void setInteractive(bool interactive) { interactive_ = interactive; }
  bool isInteractive() const { return interactive_; }
  QSize iconSize() const { return iconSize_; }

  QListView* listView() const { return view_; }
  QStandardItemModel* itemModel() const { return model_; }
  ImageListItemDelegate* delegate() const { return delegate_; }
  int loadingCount() const { return loadingCount_; }
  bool isSweepActive() const { return sweepActive_; }
  int inFlightLoads() const { return inFlightLoads_; }
  int loadedThumbnailCount() const { return static_cast<int>(thumbnailLru_.size()); }
  QTimer* loadTimer() const { return loadTimer_; }

 public slots:
  void reloadAll();
  void onItemDoubleClicked(const QModelIndex& index);
  void loadVisibleThumbnails();

 signals:
  void imageDoubleClicked(int index);
  void selectionChanged(QList<int> indices);
  void contextMenuRequested(int index, QPoint globalPos);
  void itemRenamed(int index, QString newName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void onImageAdded(int index);
  void onImageRemoved(int index);
  void onImageUpdated(int index);
  void onImagesCleared();
  void onModelSelectionChanged();
  void onViewModelSelectionChanged();
  void showContextMenu(const QPoint& pos);

 private:
  void setupUi();
  int rowCount() const;
  QSize rowSizeHint() const;
  // Writes the item's roles into `row`; the id only when the row is new.
  void fillItem(QStandardItem* row, const ImageListViewModel::ImageItem& item, bool creating);
  void refreshRow(int row);
  void updateSizeHints();
  void setSweepActive(bool on);
  void beginRename(int row);
  void onThumbnailLoaded(QFutureWatcher<QImage>* watcher, const QPersistentModelIndex& row,
                         qint64 serial);

  ImageListViewModel* viewModel_ = nullptr;
  QListView* view_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  ImageListItemDelegate* delegate_ = nullptr;
  QSize iconSize_{160, 120};
  bool sweepActive_ = false;
  bool interactive_ = true;
  int loadingCount_ = 0;
  bool syncGuard_ = false;
  qint64 serialCounter_ = 0;
  QTimer* loadTimer_ = nullptr;
  QThreadPool thumbnailPool_;
  int inFlightLoads_ = 0;
  QList<QPersistentModelIndex> thumbnailLru_;  // rows with a loaded thumbnail, oldest first
};
