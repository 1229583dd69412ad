/*
 * Runs LoadFileTask on real image files and looks at what it hands to the next stage or shows in
 * the interface. run() builds the task with a fix-orientation task behind it and calls it directly
 * on the test's thread. A loaded page comes back as that stage's result, from which dataOf() takes
 * the image and transformation; a failed load comes back as an error result. Calling updateUI()
 * with a RecordingUi then shows which widgets would be displayed and who owns them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "RecordingUi.h"
#include "TestApplication.h"
#include "core/DebugImages.h"
#include "core/ErrorWidget.h"
#include "core/FilterOptionsWidget.h"
#include "core/FilterUiInterface.h"
#include "core/ImageSettings.h"
#include "core/LoadFileTask.h"
#include "core/PageInfo.h"
#include "core/ProjectPages.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/ThumbnailPixmapCache.h"
#include "core/TiffWriter.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/ImageView.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"

namespace {

class LoadFileTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt widgets, such as the filter's panel, cannot exist without a
    // QApplication.
    testApplication();
    ASSERT_TRUE(m_dir.isValid());
    // Thumbnails go into the temporary folder and fit within 200 x 200 pixels.
    thumbnails =
        std::make_shared<ThumbnailPixmapCache>(m_dir.path() + "/thumbs", QSize(200, 200), 100, 50);
    filter = std::make_shared<fix_orientation::Filter>(
        PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence())));
  }

  QString path(const QString& name) const { return m_dir.path() + "/" + name; }

  // Loads page 0 of the file and returns the result of the whole chain. Without given pages it
  // uses an empty project. Cancelling happens before the task starts, so the outcome does not
  // depend on timing.
  FilterResult::Ptr run(const QString& file, const ImageMetadata& metadata,
                        std::shared_ptr<ProjectPages> pages = nullptr, bool cancel = false) {
    if (!pages) pages = std::make_shared<ProjectPages>();
    const PageId page(ImageId(file, 0), PageId::Single);
    LoadFileTask task(1, PageInfo(page, metadata, 1, false, false), thumbnails, pages,
                      filter->createTask(page, nullptr, false));
    if (cancel) task.cancel();
    return task();
  }

  // The page as the fix-orientation stage handed it on.
  static const FilterData& dataOf(const FilterResult::Ptr& result) {
    // The cast succeeds only if the load worked, since an error result has another type. The
    // returned reference points into the result, so the caller must keep the result in a variable
    // while using the data.
    auto* updater = dynamic_cast<fix_orientation::Task::UiUpdater*>(result.get());
    EXPECT_NE(updater, nullptr);
    return updater->data();
  }

  QTemporaryDir m_dir;
  std::shared_ptr<ThumbnailPixmapCache> thumbnails;
  std::shared_ptr<fix_orientation::Filter> filter;
};

// A missing file needs a link, so its message is rich text and the path must be escaped: the "&"
// in the name has to appear as "&amp;".
TEST_F(LoadFileTaskTest, MissingFileShowsRichTextWithAWorkingRelinkLink) {
  const FilterResult::Ptr result = run(path("gone & lost.png"), ImageMetadata());
  ASSERT_TRUE(result);
  // An error result belongs to no filter.
  EXPECT_FALSE(result->filter());
  RecordingUi ui;
  result->updateUI(&ui);

  auto* widget = dynamic_cast<ErrorWidget*>(ui.imageView.get());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(ui.viewOwnership, FilterUiInterface::TRANSFER_OWNERSHIP);
  EXPECT_EQ(ui.viewDebugImages, nullptr);
  EXPECT_FALSE(ui.viewClear);
  EXPECT_EQ(widget->textLabel()->textFormat(), Qt::RichText);
  EXPECT_EQ(widget->textLabel()->text(),
            "The following file doesn't exist:<br>" +
                QDir::toNativeSeparators(path("gone &amp; lost.png")) +
                "<br><br>Use the <a href=\"#relink\">Relinking Tool</a> to locate it.");
  // The relinking tool opens whatever link text arrives, so both signals count.
  emit widget->textLabel()->linkActivated("#relink");
  emit widget->textLabel()->linkActivated("elsewhere");
  EXPECT_EQ(ui.relink->calls, 2);

  ASSERT_TRUE(ui.options);
  EXPECT_EQ(ui.optionsOwnership, FilterUiInterface::TRANSFER_OWNERSHIP);
  // The options panel is still replaced, by an empty one, so that no controls of a stage stay
  // beside the error.
  EXPECT_TRUE(ui.options->children().isEmpty());
}

// The file exists but cannot be decoded, so relinking would not help. The message has no link and
// stays plain text, where the path needs no escaping and "\n" breaks the line.
TEST_F(LoadFileTaskTest, UnreadableFileShowsPlainText) {
  QFile file(path("broken.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an image");
  file.close();

  RecordingUi ui;
  run(file.fileName(), ImageMetadata())->updateUI(&ui);
  auto* widget = dynamic_cast<ErrorWidget*>(ui.imageView.get());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->textLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(widget->textLabel()->text(), "The following file could not be loaded:\n" +
                                             QDir::toNativeSeparators(file.fileName()));
}

// Pairs the format an image is saved in with the format the next stage must receive.
struct FormatCase {
  const char* name;
  QImage::Format source;
  QImage::Format working;
};

// One-bit images become 8-bit grey, in TIFF and PNG alike. A palette with colours becomes RGB32,
// and an image with transparency keeps its alpha channel.
TEST_F(LoadFileTaskTest, PagesEnterTheChainAsGreyOrRgb) {
  const FormatCase cases[] = {{"mono.tif", QImage::Format_Mono, QImage::Format_Indexed8},
                              {"mono.png", QImage::Format_Mono, QImage::Format_Indexed8},
                              {"palette.png", QImage::Format_Indexed8, QImage::Format_RGB32},
                              {"alpha.png", QImage::Format_ARGB32, QImage::Format_ARGB32}};
  for (const FormatCase& c : cases) {
    QImage image(40, 30, c.source);
    if (c.source == QImage::Format_Indexed8) {
      // For an indexed image fill() takes a table index, so 1 means blue. Real colours in the
      // table are what rule out the grey format.
      image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
      image.fill(1);
    } else if (c.source == QImage::Format_Mono) {
      image.fill(0);
    } else {
      image.fill(qRgba(10, 20, 30, 128));
    }
    const bool tiff = QString(c.name).endsWith(".tif");
    ASSERT_TRUE(tiff ? TiffWriter::writeImage(path(c.name), image) : image.save(path(c.name)));
    const FilterResult::Ptr result = run(path(c.name), ImageMetadata(QSize(40, 30), Dpi()));
    const QImage& loaded = dataOf(result).origImage();
    EXPECT_EQ(loaded.format(), c.working) << c.name;
    // Indexed8 alone could still hold colours, so the colour table is checked as well.
    if (c.working == QImage::Format_Indexed8) {
      EXPECT_TRUE(loaded.isGrayscale()) << c.name;
    }
  }
}

// The project wrongly believes the page is 10 x 10 pixels. Loading must correct the size to 600 x
// 300 but keep the 600 x 300 dpi from the metadata, which the loaded image must then carry too.
TEST_F(LoadFileTaskTest, MetadataSizeDpiAndThumbnail) {
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(qRgb(240, 240, 240));
  ASSERT_TRUE(image.save(path("page.png")));
  const ImageId id(path("page.png"), 0);
  const ImageMetadata stale(QSize(10, 10), Dpi(600, 300));
  auto pages = std::make_shared<ProjectPages>(
      Qt::LeftToRight, std::vector<ImageInfo>{ImageInfo(id, stale, 1, false, false)});
  int modified = 0;
  QObject::connect(pages.get(), &ProjectPages::modified, [&] { ++modified; });

  const FilterResult::Ptr result = run(id.filePath(), stale, pages);
  EXPECT_EQ(result->filter(), filter);
  const FilterData& data = dataOf(result);
  // One correction must send one signal.
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(pages->pageSequence(ProjectPages::ImageView)[0].metadata().size(), QSize(600, 300));
  EXPECT_EQ(Dpi(DotsPerMeter(data.origImage())), Dpi(600, 300));
  // The 600 x 300 dpi page is brought to 300 x 300: x halves, y stays.
  EXPECT_EQ(data.xform().transform().map(QPointF(100, 100)), QPointF(50, 100));
  EXPECT_EQ(data.xform().resultingRect(), QRectF(0, 0, 300, 300));
  // The thumbnail keeps the shape of the stored pixels: 600 x 300 fits into 200 x 200 as 200 x
  // 100. Made from the page at equal resolutions, 300 x 300, it would be square.
  EXPECT_EQ(QImage(thumbnails->thumbnailPath(id)).size(), QSize(200, 100));
}

// The file itself is readable, so the empty result can only come from cancelling. No thumbnail may
// be written either.
TEST_F(LoadFileTaskTest, CancelledTaskGivesNoResult) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(path("small.png")));
  EXPECT_FALSE(run(path("small.png"), ImageMetadata(), nullptr, true));
  EXPECT_FALSE(QFileInfo::exists(thumbnails->thumbnailPath(ImageId(path("small.png"), 0))));
}

TEST_F(LoadFileTaskTest, FixOrientationStoresTheThresholdAndTurnsThePage) {
  QImage image(100, 50, QImage::Format_Grayscale8);
  image.fill(250);
  // Draws a dark bar of value 20 on the light ground of 250, covering x 10 to 59 and y 10 to 19.
  // The two levels give the threshold something to separate.
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 60; ++x) image.setPixel(x, y, qRgb(20, 20, 20));
  ASSERT_TRUE(image.save(path("turned.png")));
  const ImageId id(path("turned.png"), 0);
  OrthogonalRotation quarter;
  quarter.rotateClockwise();
  // Must be set before the run, since the stage looks up the rotation while it processes the page.
  filter->settings()->setRotation(id, quarter);

  const FilterResult::Ptr result = run(id.filePath(), ImageMetadata());  // owns the data
  const FilterData& data = dataOf(result);
  EXPECT_EQ(data.xform().resultingRect(), QRectF(0, 0, 50, 100));
  const auto stored = filter->imageSettings()->getPageParams(PageId(id, PageId::Single));
  ASSERT_TRUE(stored);
  // The threshold has to lie above the bar's 20 and no higher than the ground's 250, so that the
  // bar counts as dark and the ground as light. The value stored for the page and the one passed
  // on must agree.
  EXPECT_GT(int(stored->getBwThreshold()), 20);
  EXPECT_LE(int(stored->getBwThreshold()), 250);
  EXPECT_EQ(data.bwThreshold(), int(stored->getBwThreshold()));

  // Shown whole, turned, in the stage's view; the thumbnail of the page is stale.
  RecordingUi ui;
  result->updateUI(&ui);
  auto* view = dynamic_cast<fix_orientation::ImageView*>(ui.imageView.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->virtualDisplayArea(), QRectF(0, 0, 50, 100));
  // The bar, turned a quarter.
  const QPoint source = view->virtualToImage().map(QPointF(35.5, 15.5)).toPoint();
  // The clockwise turn of a page 50 high maps (x, y) to (50 - y, x), so the bar now covers x 30 to
  // 40 and y 10 to 60. The view point (35.5, 15.5) leads back to (15.5, 14.5), inside the bar.
  EXPECT_EQ(view->image().pixelColor(source).value(), 20);
  EXPECT_EQ(ui.viewOwnership, FilterUiInterface::TRANSFER_OWNERSHIP);
  EXPECT_NE(ui.options, nullptr);
  EXPECT_EQ(ui.invalidated, std::vector<PageId>{PageId(id, PageId::Single)});
}

// createTask() gives the task a share in its filter, which fails for a filter on the stack.
TEST(FixOrientationFilterTest, TasksNeedAFilterOwnedByASharedPointer) {
  testApplication();  // the filter makes its panel
  fix_orientation::Filter unowned(
      PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence())));
  EXPECT_THROW(unowned.createTask(PageId(), nullptr, false), std::bad_weak_ptr);
  EXPECT_EQ(unowned.viewKind(), AbstractFilter::ImageView);
}

}  // namespace
