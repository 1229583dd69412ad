// One module's list of saved output files (images, documents, videos), oldest first, with the
// current item and the user's selection kept consistent with it. Items restored from a folder
// carry only their paths; the widgets fetch their thumbnails lazily.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include "viewmodels/BaseViewModel.h"

class ImageListViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(QList<int> selectedIndices READ selectedIndices NOTIFY selectionChanged)

 public:
  struct ImageItem {
    QString id;
    QImage image;      // empty for items restored from a folder
    QImage thumbnail;  // at most 150 x 150
    QDateTime timestamp;
    QString filePath;
    QString thumbnailPath;
    bool modified = false;
    bool selected = false;
    bool loading = false;
  };

  explicit ImageListViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}

  int count() const { return static_cast<int>(items_.size()); }
  int currentIndex() const { return currentIndex_; }
  QList<int> selectedIndices() const { return selected_; }
  ImageItem currentItem() const { return itemAt(currentIndex_); }
  ImageItem itemAt(int index) const;

  // Replaces the list with the folder's media files; the newest becomes current.
  void loadFromDirectory(const QString& folderPath);
  // (file path, thumbnail path) of the folder's media files, oldest first.
  static QList<QPair<QString, QString>> listMediaFiles(const QString& folderPath);

 public slots:
  int addImage(const QImage& image) { return addImage(image, QString()); }
  int addImage(const QImage& image, const QString& filePath);
  int addLoadingPlaceholder(const QImage& rawFrame);
  void finishLoadingItem(int index, const QImage& image, const QString& filePath = QString());
  void insertImage(int index, const QImage& image);
  void updateImage(int index, const QImage& image);
  void updateFilePath(int index, const QString& filePath);
  void removeAt(int index);
  void removeSelected();
  void clear();
  void setCurrentIndex(int index);
  void setSelectedIndices(const QList<int>& indices);
  void selectAll();
  void selectNone() { setSelectedIndices({}); }
  void toggleSelection(int index);
  void moveImage(int fromIndex, int toIndex);

 signals:
  void countChanged();
  void currentIndexChanged();
  void selectionChanged();
  void imageAdded(int index);
  void imageRemoved(int index);
  void imageUpdated(int index);
  void imagesCleared();
  void imagesReloaded();

 private:
  bool isValid(int index) const { return index >= 0 && index < count(); }
  static ImageItem newItem(const QImage& image);
  static QImage makeThumbnail(const QImage& image);
  // Sets the thumbnail path from `item.filePath` and writes the thumbnail file there.
  static void storeThumbnailFile(ImageItem& item);
  int appendAndMakeCurrent(const ImageItem& item);

  QList<ImageItem> items_;
  int currentIndex_ = -1;
  QList<int> selected_;
};
