/*
 * Holds an ordered list of images in memory and mirrors it on disk as image files, thumbnails and
 * a JSON record of paths and check marks. New and changed pictures pass through storeImage, which
 * writes the image file before the thumbnail file because the thumbnail's path is derived from it.
 * Loading runs the other way: scanCacheEntries merges the record with the files found, and
 * applyScanResult turns that into items whose full picture loadItemImage reads on demand. The
 * background reload scans on a pool thread and applies the result on the object's own thread, so
 * the scan functions are static and touch no members.
 */
#include "viewmodels/shared/CacheListViewModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>
#include <array>

#include "utils/PackedPngReader.h"
#include "utils/PageImageKinds.h"
#include "utils/RegularFile.h"
#include "utils/StagedOutputFile.h"
#include "viewmodels/shared/MediaFiles.h"

namespace {

// Longest side in pixels. Keep it equal to the default limit of makeItemThumbnail, or thumbnails
// of scanned files and of new captures differ in size.
constexpr int kThumbnailLimit = 200;
const QString kMetaFileName = QStringLiteral("cache_meta.json");
// About 70 000 entries; a real record of a cache strip is a few kilobytes.
constexpr qint64 kMaxMetaBytes = qint64(8) << 20;

// No braces and lower case, because the pattern in isFinalSamplingFile accepts only that form.
QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

bool isTagged(const QImage& image, const char* key) {
  return BinaryImageEncoding::isKindSet(image, key);
}

// Averages every 8 x 8 block of `channels` interleaved byte channels.
QImage averageBlocks(const QImage& image, QImage::Format format, int channels) {
  // Integer division counts whole blocks only; a side under 8 pixels gives 0 and a null image,
  // caught on the next line.
  QImage out(image.width() / 8, image.height() / 8, format);
  if (out.isNull()) return {};
  for (int y = 0; y < out.height(); ++y) {
    uchar* dst = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int row = 0; row < 8; ++row) {
          // Each row is fetched by scanLine because rows may be padded. For x = 2, 3 channels and
          // c = 1 the block starts at byte 8 * 2 * 3 + 1 = 49.
          const uchar* src = image.constScanLine(8 * y + row) + 8 * x * channels + c;
          for (int col = 0; col < 8; ++col) sum += src[col * channels];
        }
        // Adding half of 64 rounds to the nearest value: a sum of 100 gives 2, and the largest
        // sum, 64 * 255, gives 255 and still fits the byte.
        dst[x * channels + c] = static_cast<uchar>((sum + 32) / 64);
      }
    }
  }
  return out;
}

// Share of white pixels of each 8 x 8 block of a packed black-and-white page, counted on the
// packed bytes.
QImage averageBilevelBlocks(const QImage& image) {
  // Built once on first use. Initialization of a local static is thread-safe, which matters
  // because a background scan can get here from a pool thread.
  static const std::array<uchar, 256> bitCounts = [] {
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uchar>(__builtin_popcount(i));
    return table;
  }();
  QImage out(image.width() / 8, image.height() / 8, QImage::Format_Grayscale8);
  if (out.isNull()) return {};
  for (int y = 0; y < out.height(); ++y) {
    uchar* dst = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      int bits = 0;
      // One packed byte holds 8 pixels, so output column x is byte x of each row. Only the number
      // of set bits counts, so the bit order within the byte does not matter.
      for (int row = 0; row < 8; ++row) bits += bitCounts[image.constScanLine(8 * y + row)[x]];
      // Scales 0 to 64 white pixels to 0 to 255 with rounding: 32 gives (8160 + 32) >> 6 = 128,
      // and 64 gives 255.
      dst[x] = static_cast<uchar>((bits * 255 + 32) >> 6);
    }
  }
  return out;
}

// The bit count takes a set bit as white, so a page with the two colors swapped must not pass, or
// its thumbnail would come out inverted.
bool isBlackWhiteTable(const QImage& image) {
  const QVector<QRgb> table = image.colorTable();
  return table.size() == 2 && table[0] == qRgba(0, 0, 0, 255) &&
         table[1] == qRgba(255, 255, 255, 255);
}

// Small pictures are enlarged too: 100 x 50 becomes 200 x 100 for a side of 200.
QImage fitInto(const QImage& image, int side) {
  return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage loadPackedOrPlain(const QString& path) {
  // The packed reader goes first and Qt's loader is the fallback; if both fail the image stays
  // null.
  QImage image = BinaryImageEncoding::readPackedPng(path);
  if (image.isNull()) image.load(path);
  return image;
}

bool isPictureFile(const QString& path) {
  static const QStringList imageSuffixes{"jpg", "jpeg", "png", "bmp", "tiff", "tif"};
  return imageSuffixes.contains(QFileInfo(path).suffix().toLower());
}

// A thumbnail for a file found in the folder; null for documents, videos and unreadable files.
QImage makeFileThumbnail(const QString& path) {
  if (!isPictureFile(path)) return {};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid()) return {};
  QImage thumbnail;
  // Tagged pages are read at full size, because makeThumbnail averages blocks of the original
  // pixels, which a scaled read would no longer have.
  if (reader.text(QString::fromLatin1(BinaryImageEncoding::kNativeBilevel8Key)) == "1") {
    QImage full = BinaryImageEncoding::readPackedPng(path);
    if (full.isNull()) full = reader.read();
    if (!full.isNull())
      thumbnail = fitInto(CacheListViewModel::makeThumbnail(full), kThumbnailLimit);
  } else {
    // The size is the one before any automatic rotation, but the limit is square, so a turned
    // picture fits as well: 4000 x 3000 becomes 200 x 150, or 150 x 200 after a quarter turn.
    reader.setScaledSize(size.scaled(kThumbnailLimit, kThumbnailLimit, Qt::KeepAspectRatio));
    thumbnail = reader.read();
  }
  // A last try with the packed reader. If this fails too, scanCacheEntries marks the picture as
  // unreadable.
  if (thumbnail.isNull()) {
    const QImage packed = BinaryImageEncoding::readPackedPng(path);
    if (!packed.isNull())
      thumbnail = fitInto(CacheListViewModel::makeThumbnail(packed), kThumbnailLimit);
  }
  return thumbnail;
}

}  // namespace

CacheListViewModel::CacheListViewModel(QObject* parent) : BaseViewModel(parent) {}

// A scan still running finishes on the pool; its watcher dies with this object and drops it.
CacheListViewModel::~CacheListViewModel() = default;

// Items already held stay as they are; files in the new folder appear only after a reload. An
// empty path turns off saving, the record and reloading.
void CacheListViewModel::setCacheDirectory(const QString& path) {
  cacheDirectory_ = path;
  if (!path.isEmpty()) QDir().mkpath(path);
}

// An index out of range gives a default item with an empty id but checked set to true, so test the
// id and not the check mark.
CacheListViewModel::CacheItem CacheListViewModel::itemAt(int index) const {
  return isValid(index) ? items_.at(index) : CacheItem{};
}

QList<CacheListViewModel::CacheItem> CacheListViewModel::checkedItems() const {
  QList<CacheItem> checked;
  for (const CacheItem& item : items_) {
    if (item.checked) checked.append(item);
  }
  return checked;
}

// The file name alone carries the final-sampling mark across a restart. The pattern must match the
// names saveCacheImage builds, so change both together.
bool CacheListViewModel::isFinalSamplingFile(const QString& path) {
  static const QRegularExpression pattern(QStringLiteral(
      "^bookscan-final-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png$"));
  return pattern.match(QFileInfo(path).fileName()).hasMatch();
}

QImage CacheListViewModel::makeThumbnail(const QImage& image) {
  using namespace BinaryImageEncoding;
  if (image.isNull() || !isTagged(image, kNativeBilevel8Key)) return image;
  // Averaging whole blocks would cut off the edge of such a page, so it is returned unreduced and
  // the caller's scaling does all the work.
  if (image.width() % 8 != 0 || image.height() % 8 != 0) return image;
  if (isTagged(image, kPictureToneKey) && image.format() == QImage::Format_Grayscale8) {
    return averageBlocks(image, QImage::Format_Grayscale8, 1);
  }
  if (isTagged(image, kStampCompositeKey) && image.format() == QImage::Format_RGB888) {
    return averageBlocks(image, QImage::Format_RGB888, 3);
  }
  if (image.depth() == 1 && isBlackWhiteTable(image)) return averageBilevelBlocks(image);
  return image;
}

QImage CacheListViewModel::makeItemThumbnail(const QImage& image, int limit) {
  if (image.isNull()) return {};
  // A picture that already fits serves as its own thumbnail and is never enlarged here.
  if (image.width() <= limit && image.height() <= limit) return image;
  // The longer side becomes the limit: 4000 x 3000 gives 200 x 150.
  const QSize target = image.width() > image.height()
                           ? QSize(limit, image.height() * limit / image.width())
                           : QSize(image.width() * limit / image.height(), limit);
  // A tagged page shrinks in two steps, 4000 x 3000 to 500 x 375 by block averaging and then to
  // 200 x 150; other images are scaled directly.
  return makeThumbnail(image).scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString CacheListViewModel::saveCacheImage(const QImage& image) {
  if (image.isNull() || cacheDirectory_.isEmpty()) return {};
  QDir dir(cacheDirectory_);
  // Creates the folder again in case it was removed after setCacheDirectory.
  dir.mkpath(QStringLiteral("."));
  const bool finalSampling = isTagged(image, BinaryImageEncoding::kFinalSamplingKey);
  // Tagged pages are written as PNG, which keeps their pixels exactly; other images become JPG at
  // quality 92, so a reloaded picture can differ slightly from the captured one.
  const QString name = finalSampling
                           ? QStringLiteral("bookscan-final-") + newUuid() + QStringLiteral(".png")
                           : newUuid() + QStringLiteral(".jpg");
  // The path is absolute with forward slashes because the scan later compares recorded paths with
  // found ones as plain text.
  const QString path = QDir::fromNativeSeparators(dir.absoluteFilePath(name));
  const bool saved = finalSampling ? image.save(path, "PNG") : image.save(path, "JPG", 92);
  if (saved) return path;
  // Reported, so the user knows this capture will not survive a restart.
  QFile::remove(path);
  qWarning().noquote() << "Cannot write the cache file" << path;
  setErrorMessage(tr("The captured image could not be written to the cache folder %1.")
                      .arg(QDir::toNativeSeparators(cacheDirectory_)));
  return {};
}

// An empty path is what a failed saveCacheImage returns; the item then gets no thumbnail file
// either and lives in memory only.
QString CacheListViewModel::saveThumbnail(const QString& path, const QImage& thumbnail) {
  if (thumbnail.isNull() || path.isEmpty()) return {};
  const QString thumbnailPath = MediaFiles::thumbnailPathFor(path);
  MediaFiles::writeThumbnail(thumbnail, thumbnailPath);
  return thumbnailPath;
}

// A failed removal is not reported, and a file left in the cache folder can come back as an item
// at the next reload.
void CacheListViewModel::deleteItemFiles(const CacheItem& item) {
  if (!item.filePath.isEmpty()) QFile::remove(item.filePath);
  if (!item.thumbnailPath.isEmpty() && item.thumbnailPath != item.filePath) {
    QFile::remove(item.thumbnailPath);
  }
}

// Overwrites both paths without deleting what they named, so callers replacing a picture must run
// deleteItemFiles first. The id, check mark and loading flag stay as they were.
void CacheListViewModel::storeImage(CacheItem& item, const QImage& image) {
  item.image = image;
  item.thumbnail = makeItemThumbnail(image);
  item.filePath = saveCacheImage(image);
  item.thumbnailPath = saveThumbnail(item.filePath, item.thumbnail);
}

CacheListViewModel::CacheItem CacheListViewModel::newItem(const QImage& image) {
  CacheItem item;
  item.id = newUuid();
  storeImage(item, image);
  return item;
}

// The item is in the list before the signals go out, so a listener can already read it by index.
// Writing the record is left to the caller, since a loading placeholder has no file to record.
int CacheListViewModel::appendItem(const CacheItem& item) {
  items_.append(item);
  const int index = count() - 1;
  emit imageAdded(index);
  emit countChanged(count());
  emit isFullChanged(isFull());
  return index;
}

void CacheListViewModel::setActiveSlotIfChanged(int slot) {
  if (activeSlot_ == slot) return;
  activeSlot_ = slot;
  emit activeSlotChanged(slot);
}

void CacheListViewModel::setActiveSlot(int slot) { setActiveSlotIfChanged(slot); }

void CacheListViewModel::addImage(const QImage& image) {
  if (image.isNull()) return;
  // With both slots taken, the capture replaces the active one and the other becomes active: slot
  // 0 is overwritten, then slot 1 is next. An active slot out of range drops the capture.
  if (inMergeMode() && count() >= 2) {
    const int slot = activeSlot_;
    if (slot < 0 || slot >= count()) return;
    updateImage(slot, image);
    setActiveSlotIfChanged(1 - slot);
    return;
  }
  const CacheItem item = newItem(image);
  // Runs before the append, while count() is still the old value: the first capture lands in slot
  // 0 and makes 1 active, the second lands in 1 and makes 0 active.
  if (inMergeMode()) setActiveSlotIfChanged(count() == 0 ? 1 : 0);
  appendItem(item);
  writeMetaFile();
}

// The returned index is meant for finishLoadingItem; removing or swapping items in between can
// make it point at another item.
int CacheListViewModel::addLoadingPlaceholder(const QImage& rawFrame) {
  CacheItem item;
  item.id = newUuid();
  item.image = rawFrame;
  item.loading = true;
  item.thumbnail = makeItemThumbnail(rawFrame);
  if (inMergeMode() && count() >= 2) {
    // Unlike addImage, an active slot out of range falls back to slot 0, so the placeholder always
    // finds a place.
    const int target = activeSlot_ >= 0 && activeSlot_ < count() ? activeSlot_ : 0;
    // The slot's old files stay recorded so they are deleted once the final image arrives.
    item.filePath = items_[target].filePath;
    item.thumbnailPath = items_[target].thumbnailPath;
    items_[target] = item;
    setActiveSlotIfChanged(1 - target);
    emit imageUpdated(target);
    return target;
  }
  if (inMergeMode()) setActiveSlotIfChanged(count() == 0 ? 1 : 0);
  return appendItem(item);
}

void CacheListViewModel::finishLoadingItem(int index, const QImage& image) {
  if (!isValid(index)) return;
  CacheItem& item = items_[index];
  // Must come before storeImage, which overwrites the paths. An appended placeholder has none,
  // while a reused slot still names the previous capture's files.
  deleteItemFiles(item);
  item.loading = false;
  storeImage(item, image);
  emit imageUpdated(index);
  writeMetaFile();
}

void CacheListViewModel::updateImage(int index, const QImage& image) {
  if (!isValid(index) || image.isNull()) return;
  CacheItem& item = items_[index];
  // A copy, so setting the tag below does not alter the caller's image.
  QImage stored = image;
  // The new picture inherits the mark of the one it replaces and is thus saved as PNG again. The
  // test has to run before storeImage replaces both the path and the image it looks at.
  if (isFinalSamplingFile(item.filePath) ||
      isTagged(item.image, BinaryImageEncoding::kFinalSamplingKey)) {
    stored.setText(QString::fromLatin1(BinaryImageEncoding::kFinalSamplingKey),
                   QStringLiteral("1"));
  }
  deleteItemFiles(item);
  storeImage(item, stored);
  emit imageUpdated(index);
  writeMetaFile();
}

void CacheListViewModel::removeAt(int index) {
  if (!isValid(index)) return;
  deleteItemFiles(items_.at(index));
  items_.removeAt(index);
  emit imageRemoved(index);
  emit countChanged(count());
  emit isFullChanged(isFull());
  writeMetaFile();
  // Removing one of two items while slot 1 is active moves it to 0. An empty list gives -1, which
  // lasts until the next capture is appended and sets slot 1.
  if (inMergeMode() && activeSlot_ >= count()) setActiveSlotIfChanged(count() > 0 ? 0 : -1);
}

void CacheListViewModel::clear() {
  if (items_.isEmpty()) return;
  for (const CacheItem& item : std::as_const(items_)) deleteItemFiles(item);
  items_.clear();
  // Reset along with the list before any signal, so listeners already see the empty state.
  activeSlot_ = 0;
  emit cleared();
  emit countChanged(0);
  emit isFullChanged(false);
  emit activeSlotChanged(0);
  writeMetaFile();
}

// The files stay where they are; the order lives in the record alone, so without rewriting it the
// swap would be lost on reload.
void CacheListViewModel::swapItems(int i, int j) {
  if (!isValid(i) || !isValid(j) || i == j) return;
  items_.swapItemsAt(i, j);
  emit imageUpdated(i);
  emit imageUpdated(j);
  writeMetaFile();
}

void CacheListViewModel::setChecked(int index, bool checked) {
  if (!isValid(index) || items_.at(index).checked == checked) return;
  // An unreadable item can lose its mark but never gain one; setAllChecked and applyScanResult
  // keep the same rule.
  if (checked && items_.at(index).unreadable) return;
  items_[index].checked = checked;
  emit imageUpdated(index);
  writeMetaFile();
}

void CacheListViewModel::setAllChecked(bool checked) {
  bool changed = false;
  for (CacheItem& item : items_) {
    const bool now = checked && !item.unreadable;
    changed = changed || item.checked != now;
    item.checked = now;
  }
  if (!changed) return;
  // Signals follow only after the whole pass, so a listener never sees a half-updated set of
  // marks.
  for (int i = 0; i < count(); ++i) emit imageUpdated(i);
  writeMetaFile();
}

void CacheListViewModel::setMaxCount(int max) {
  if (max == maxCount_) return;
  maxCount_ = max;
  emit maxCountChanged(max);
  // Still true after the trimming below: a list longer than a positive limit counts as full, and
  // so does one cut to exactly that limit.
  emit isFullChanged(isFull());
  // Zero and negative limits trim nothing. For isFull a negative limit means never full.
  if (max <= 0 || count() <= max) return;
  // Trimmed items go with their files, so a later load cannot bring them back.
  while (count() > max) {
    // Trimming from the end keeps each reported index right: 5 items cut to 3 report 4 and then 3.
    const int last = count() - 1;
    deleteItemFiles(items_.at(last));
    items_.removeLast();
    emit imageRemoved(last);
  }
  emit countChanged(count());
  writeMetaFile();
}

QString CacheListViewModel::metaPath() const {
  return QDir(cacheDirectory_).filePath(kMetaFileName);
}

void CacheListViewModel::writeMetaFile() {
  if (cacheDirectory_.isEmpty()) return;
  QJsonArray entries;
  for (const CacheItem& item : std::as_const(items_)) {
    // Items without a file, such as appended placeholders or failed saves, could not be loaded
    // again and are left out.
    if (item.filePath.isEmpty()) continue;
    entries.append(QJsonObject{{"checked", item.checked}, {"path", item.filePath}});
  }
  const QByteArray json =
      QJsonDocument(QJsonObject{{"items", entries}}).toJson(QJsonDocument::Compact);
  // Written beside and renamed over, so a crash mid-write leaves the previous file whole.
  QString error;
  // A write shorter than the JSON counts as failed. Failure is only logged, and the list in memory
  // carries on.
  if (!writeStaged(
          metaPath(), [&](QFile& file) { return file.write(json) == json.size(); }, &error)) {
    qWarning().noquote() << "Cannot write" << metaPath() << error;
  }
}

CacheListViewModel::ScanResult CacheListViewModel::readMetaFile(const QString& metaPath) {
  ScanResult result;
  if (metaPath.isEmpty()) return result;
  QByteArray bytes;
  const RegularFile::ReadResult read = RegularFile::readWhole(metaPath, kMaxMetaBytes, &bytes);
  if (read == RegularFile::ReadResult::NotRegular || read == RegularFile::ReadResult::TooLarge) {
    qWarning().noquote() << "Cache record not read:" << metaPath << RegularFile::describe(read);
  }
  if (read != RegularFile::ReadResult::Read) return result;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  if (!doc.isObject()) return result;
  for (const QJsonValue& value : doc.object().value(QStringLiteral("items")).toArray()) {
    const QJsonObject entry = value.toObject();
    const QString path = entry.value(QStringLiteral("path")).toString();
    if (path.isEmpty()) continue;
    result.entries.append({path, QString()});
    // A path without a stored mark stays out of the hash, and applyScanResult then treats it as
    // checked.
    if (entry.contains(QStringLiteral("checked"))) {
      result.checked.insert(path, entry.value(QStringLiteral("checked")).toBool(true));
    }
  }
  return result;
}

CacheListViewModel::ScanResult CacheListViewModel::scanCacheEntries(const QString& folder,
                                                                    const QString& metaPath) {
  ScanResult result;
  if (folder.isEmpty() || !QDir(folder).exists()) return result;
  // Oldest first already: the files the meta file does not name keep that order.
  QStringList remaining;
  for (const QFileInfo& info : MediaFiles::listOldestFirst(folder)) {
    remaining.append(info.absoluteFilePath());
  }
  const ScanResult meta = readMetaFile(metaPath);
  QStringList ordered;
  for (const FileEntry& entry : meta.entries) {
    // A successful removal proves the file is still there, so vanished and repeated paths drop
    // out. With files a, b, c and a record of c, x, a, the order becomes c, a and then the
    // unrecorded b.
    if (remaining.removeOne(entry.path)) ordered.append(entry.path);
  }
  ordered.append(remaining);
  for (const QString& path : std::as_const(ordered)) {
    FileEntry entry{path, MediaFiles::thumbnailPathFor(path)};
    // Only files lacking a thumbnail are opened, which keeps repeated scans short; the unreadable
    // flag can therefore be set only for those.
    if (!QFileInfo::exists(entry.thumbnailPath)) {
      const QImage thumbnail = makeFileThumbnail(path);
      // No thumbnail is normal for documents and videos; only a file with a picture suffix counts
      // as unreadable.
      entry.unreadable = thumbnail.isNull() && isPictureFile(path);
      if (thumbnail.isNull() || !MediaFiles::writeThumbnail(thumbnail, entry.thumbnailPath)) {
        entry.thumbnailPath.clear();
      }
    }
    result.entries.append(entry);
  }
  result.checked = meta.checked;
  return result;
}

void CacheListViewModel::applyScanResult(const ScanResult& result,
                                         const QSet<QString>* scanStartIds) {
  QList<CacheItem> loaded;
  QSet<QString> loadedPaths;
  for (const FileEntry& entry : result.entries) {
    // The file may have been deleted between the scan and this point.
    if (!QFileInfo::exists(entry.path)) continue;
    CacheItem item;
    // Every load hands out new ids, so an id remembered from before a reload finds nothing
    // afterwards.
    item.id = newUuid();
    item.filePath = entry.path;
    if (!entry.thumbnailPath.isEmpty() && QFileInfo::exists(entry.thumbnailPath)) {
      item.thumbnailPath = entry.thumbnailPath;
      item.thumbnail.load(entry.thumbnailPath);
    }
    item.unreadable = entry.unreadable;
    item.checked = !item.unreadable && result.checked.value(entry.path, true);
    loaded.append(item);
    loadedPaths.insert(entry.path);
  }
  // Captures made while a background scan ran are not in its result: keep them after it.
  if (scanStartIds != nullptr) {
    for (const CacheItem& item : std::as_const(items_)) {
      // A capture saved during the scan may also have been found by it; the path test keeps it
      // from appearing twice. A placeholder has an empty path and is kept.
      if (!scanStartIds->contains(item.id) && !loadedPaths.contains(item.filePath)) {
        loaded.append(item);
      }
    }
  }
  items_ = loaded;
  if (!items_.isEmpty()) {
    emit countChanged(count());
    emit isFullChanged(isFull());
  }
  emit imagesReloaded();
}

void CacheListViewModel::reloadFromDisk() {
  if (cacheDirectory_.isEmpty()) return;
  // No start ids are passed, so the list becomes just what the scan found, and items without a
  // file are gone.
  applyScanResult(scanCacheEntries(cacheDirectory_, metaPath()));
}

void CacheListViewModel::reloadFromDiskAsync() {
  if (cacheDirectory_.isEmpty()) return;
  QSet<QString> startIds;
  // Taken before the scan starts; any id missing from this set later belongs to an item added in
  // the meantime.
  for (const CacheItem& item : std::as_const(items_)) startIds.insert(item.id);
  auto* watcher = new QFutureWatcher<QList<FileEntry>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, startIds] {
    ScanResult result;
    result.entries = watcher->result();
    // The marks are read again now because the user may have changed some while the scan ran; the
    // scan's own copy would undo that.
    result.checked = readMetaFile(metaPath()).checked;
    applyScanResult(result, &startIds);
    // Deleted later and not at once, since this code runs inside the watcher's own signal.
    watcher->deleteLater();
  });
  // The pool task gets copies of both paths and not this object, which may be destroyed before the
  // scan ends.
  const QString folder = cacheDirectory_;
  const QString meta = metaPath();
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [folder, meta] {
    return scanCacheEntries(folder, meta).entries;
  }));
}

QImage CacheListViewModel::loadItemImage(const CacheItem& item) {
  // Captures of this session are returned from memory. For items loaded from disk each call
  // decodes the file again, as the result is not stored in the item.
  if (!item.image.isNull()) return item.image;
  if (item.filePath.isEmpty()) return {};
  QImage image = loadPackedOrPlain(item.filePath);
  // The tag is set again from the file name, so it does not depend on what the reader brings back,
  // and a later save still chooses PNG.
  if (!image.isNull() && isFinalSamplingFile(item.filePath)) {
    image.setText(QString::fromLatin1(BinaryImageEncoding::kFinalSamplingKey), QStringLiteral("1"));
  }
  return image;
}
