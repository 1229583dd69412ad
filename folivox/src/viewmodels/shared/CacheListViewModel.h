// A module's cache of captures waiting to be exported: every image is a file in the module's
// cache folder, their order and check marks live in the folder's "cache_meta.json", and a
// small thumbnail lives in the shared thumbnail folder, so the cache survives a restart. With
// a limit of exactly two the cache becomes two slots that captures fill alternately (the front
// and back of an ID card).
#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include "viewmodels/BaseViewModel.h"

class CacheListViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(int maxCount READ maxCount WRITE setMaxCount NOTIFY maxCountChanged FINAL)
  Q_PROPERTY(bool isFull READ isFull NOTIFY isFullChanged FINAL)
  Q_PROPERTY(int activeSlot READ activeSlot NOTIFY activeSlotChanged FINAL)

 public:
  struct CacheItem {
    QString id;
    QImage image;  // null for items loaded from disk
    QImage thumbnail;
    QString filePath;  // empty for a placeholder or when the file could not be written
    QString thumbnailPath;
    bool checked = true;
    bool loading = false;
    // A picture file that cannot be decoded (cut short, damaged): never checked, never exported.
    bool unreadable = false;
  };
  struct FileEntry {
    QString path;
    QString thumbnailPath;
    bool unreadable = false;
  };
  struct ScanResult {
    QList<FileEntry> entries;
    QHash<QString, bool> checked;
  };

  explicit CacheListViewModel(QObject* parent = nullptr);
  ~CacheListViewModel() override;

  void setCacheDirectory(const QString& path);
  QString cacheDirectory() const { return cacheDirectory_; }

  int count() const { return static_cast<int>(items_.size()); }
  int maxCount() const { return maxCount_; }
  void setMaxCount(int max);
  bool isFull() const { return maxCount_ >= 0 && count() >= maxCount_; }
  int activeSlot() const { return activeSlot_; }

  void reloadFromDisk();
  void reloadFromDiskAsync();

  const QList<CacheItem>& items() const { return items_; }
  CacheItem itemAt(int index) const;
  QList<CacheItem> checkedItems() const;

  static QImage loadItemImage(const CacheItem& item);
  // The 1:8 display reduction of the full-resolution tagged book pages; anything else unchanged.
  static QImage makeThumbnail(const QImage& image);
  static bool isFinalSamplingFile(const QString& path);
  static ScanResult scanCacheEntries(const QString& folder, const QString& metaPath);
  static ScanResult readMetaFile(const QString& metaPath);

 public slots:
  void addImage(const QImage& image);
  int addLoadingPlaceholder(const QImage& rawFrame);
  void finishLoadingItem(int index, const QImage& image);
  void removeAt(int index);
  void clear();
  void swapItems(int i, int j);
  void updateImage(int index, const QImage& image);
  void setChecked(int index, bool checked);
  void setAllChecked(bool checked);
  void setActiveSlot(int slot);

 signals:
  void imageAdded(int index);
  void imageRemoved(int index);
  void imageUpdated(int index);
  void imagesReloaded();
  void cleared();
  void countChanged(int count);
  void maxCountChanged(int max);
  void isFullChanged(bool full);
  void activeSlotChanged(int slot);

 private:
  bool inMergeMode() const { return maxCount_ == 2; }
  bool isValid(int index) const { return index >= 0 && index < count(); }
  CacheItem newItem(const QImage& image);
  void storeImage(CacheItem& item, const QImage& image);
  int appendItem(const CacheItem& item);
  void setActiveSlotIfChanged(int slot);
  QString metaPath() const;
  static QImage makeItemThumbnail(const QImage& image, int limit = 200);
  QString saveCacheImage(const QImage& image);
  static QString saveThumbnail(const QString& path, const QImage& thumbnail);
  static void deleteItemFiles(const CacheItem& item);
  void writeMetaFile();
  // Items whose ids are not in `scanStartIds` were added while the scan ran and are kept.
  void applyScanResult(const ScanResult& result, const QSet<QString>* scanStartIds = nullptr);

  QList<CacheItem> items_;
  int maxCount_ = -1;
  int activeSlot_ = 0;
  QString cacheDirectory_;
};
