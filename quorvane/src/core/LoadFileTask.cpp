/*
 * Loads a page's image on behalf of the stages and hands it on, or returns a result that shows why
 * it could not. The decoded image decides the page's size, while the project's metadata decides
 * its resolution. The error result keeps just the path and whether the file exists; its widgets
 * are built when updateUI() runs.
 */
#include "core/LoadFileTask.h"

#include <QDir>
#include <QFileInfo>

#include "core/ErrorWidget.h"
#include "core/FilterData.h"
#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/ImageLoader.h"
#include "core/PageInfo.h"
#include "core/ProjectPages.h"
#include "core/ThumbnailPixmapCache.h"
#include "fix_orientation/Task.h"
#include "imaging/Grayscale.h"

namespace {

// Any link of the message opens the host's relinking dialog.
class RelinkingErrorWidget : public ErrorWidget {
 public:
  RelinkingErrorWidget(const QString& text, Qt::TextFormat format,
                       std::shared_ptr<AbstractCommand<void>> relinkCommand)
      : ErrorWidget(text, format), m_relinkCommand(std::move(relinkCommand)) {}

 protected:
  void linkActivated(const QString&) override {
    // The host may supply no command, in which case the link does nothing.
    if (m_relinkCommand) (*m_relinkCommand)();
  }

 private:
  std::shared_ptr<AbstractCommand<void>> m_relinkCommand;
};

// Stages work on 8-bit grey, RGB32 or ARGB32 pages.
QImage toWorkingFormat(const QImage& image) {
  // A coloured palette has 8 bits a pixel as well, but would lose its colours in the grey
  // conversion. 16-bit grey is deeper than 8 bits and so becomes RGB32.
  const bool colourPalette = image.format() == QImage::Format_Indexed8 && !image.isGrayscale();
  if (colourPalette || image.depth() > 8) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
  }
  return imageproc::toGrayscale(image);
}

}  // namespace

LoadFileTask::LoadFileTask(int kind, const PageInfo& page,
                           std::shared_ptr<ThumbnailPixmapCache> thumbnailCache,
                           std::shared_ptr<ProjectPages> pages,
                           std::shared_ptr<fix_orientation::Task> nextTask)
    : BackgroundTask(kind),
      m_thumbnailCache(std::move(thumbnailCache)),
      m_imageId(page.id().imageId()),
      m_imageMetadata(page.metadata()),
      m_pages(std::move(pages)),
      m_nextTask(std::move(nextTask)) {}

LoadFileTask::~LoadFileTask() = default;

FilterResult::Ptr LoadFileTask::operator()() {
  try {
    QImage image = loadImage(m_imageId);
    throwIfCancelled();
    if (image.isNull()) {
      // Whether the file exists is looked up only after loading failed, to choose between the two
      // messages.
      const QString path = m_imageId.filePath();
      return std::make_shared<ErrorResult>(QDir::toNativeSeparators(path), QFileInfo::exists(path));
    }
    image = toWorkingFormat(image);

    // The size recorded in the project may differ from the decoded one; the correction goes to the
    // shared pages too, with the resolution kept.
    if (image.size() != m_imageMetadata.size()) {
      m_imageMetadata = ImageMetadata(image.size(), m_imageMetadata.dpi());
      m_pages->replaceImageMetadata(m_imageId, m_imageMetadata);
    }
    // Replaces whatever resolution the file itself stated.
    const DotsPerMeter dpm(m_imageMetadata.dpi());
    image.setDotsPerMeterX(dpm.horizontal());
    image.setDotsPerMeterY(dpm.vertical());

    m_thumbnailCache->writeThumbnailIfMissing(m_imageId, image);
    // Runs inside the try block, so a cancellation thrown by a later stage also ends as an empty
    // result.
    return m_nextTask->process(*this, FilterData(image));
  } catch (const CancelledException&) {
    return nullptr;
  }
}

void LoadFileTask::ErrorResult::updateUI(FilterUiInterface* ui) {
  QString text;
  Qt::TextFormat format;
  if (m_fileExists) {
    text = tr("The following file could not be loaded:\n%1").arg(m_nativePath);
    format = Qt::PlainText;
  } else {
    // This message is rich text for the sake of its link, so the path is escaped; otherwise a name
    // such as a<b>.tif would be read as markup. The plain text above needs no escaping.
    text = tr("The following file doesn't exist:<br>%1<br><br>Use the <a href=\"#relink\">"
              "Relinking Tool</a> to locate it.")
               .arg(m_nativePath.toHtmlEscaped());
    format = Qt::RichText;
  }
  ui->showImageView(new RelinkingErrorWidget(text, format, ui->relinkCommand()),
                    FilterUiInterface::TRANSFER_OWNERSHIP, nullptr, false);
  ui->showOptionsPanel(new FilterOptionsWidget, FilterUiInterface::TRANSFER_OWNERSHIP);
}
