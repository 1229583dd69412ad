/*
 * Checks the chain of processing stages and the settings two of them keep. The sequence test
 * builds all six filters over an empty project and compares the list, the named accessors and the
 * indexes with each other, then asks each filter for its name, view, orders and saved settings.
 * The settings tests work without filters: they cover layout names, partial updates, angle
 * deviations and the move of stored entries to new paths.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>

#include "TestApplication.h"
#include "core/PageInfo.h"
#include "core/ProjectPages.h"
#include "core/ProjectWriter.h"
#include "core/RemappablePath.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/StageSequence.h"
#include "deskew/Filter.h"
#include "deskew/Settings.h"
#include "fix_orientation/Filter.h"
#include "output/Filter.h"
#include "page_layout/Filter.h"
#include "page_split/Filter.h"
#include "page_split/Settings.h"
#include "select_content/Filter.h"

namespace {

// Gives the filters a selection source over an empty page sequence, enough to construct them
// without a main window.
PageSelectionAccessor noSelection() {
  return PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence()));
}

TEST(StageSequenceTest, SixStagesInTheirFixedOrder) {
  testApplication();  // the filters make their panels
  const StageSequence stages(std::make_shared<ProjectPages>(), noSelection());
  const StageSequence::FilterList& filters = stages.filters();
  ASSERT_EQ(filters.size(), 6u);
  // The list and the accessors must hand out the same object, not merely equal ones: shared
  // pointers compare by address.
  EXPECT_EQ(filters[stages.fixOrientationFilterIdx()], stages.fixOrientationFilter());
  EXPECT_EQ(filters[stages.pageSplitFilterIdx()], stages.pageSplitFilter());
  EXPECT_EQ(filters[stages.deskewFilterIdx()], stages.deskewFilter());
  EXPECT_EQ(filters[stages.selectContentFilterIdx()], stages.selectContentFilter());
  EXPECT_EQ(filters[stages.pageLayoutFilterIdx()], stages.pageLayoutFilter());
  EXPECT_EQ(filters[stages.outputFilterIdx()], stages.outputFilter());
  EXPECT_EQ((std::vector<int>{stages.fixOrientationFilterIdx(), stages.pageSplitFilterIdx(),
                              stages.deskewFilterIdx(), stages.selectContentFilterIdx(),
                              stages.pageLayoutFilterIdx(), stages.outputFilterIdx()}),
            (std::vector<int>{0, 1, 2, 3, 4, 5}));

  QStringList names;
  QDomDocument doc;
  for (const auto& filter : filters) {
    names << filter->name();
    // The orientation and split stages show whole images.
    EXPECT_EQ(filter->viewKind(), filter == filters[0] || filter == filters[1] ? 0 : 1);
    // shared_from_this() works only for an object already owned by a shared_ptr, so the sequence
    // must not keep its filters any other way.
    EXPECT_EQ(filter->shared_from_this(), filter);  // The tasks need this.
    // The deskew and content stages also order their pages by deviation, the margins stage
    // by width, height and deviation.
    const bool deviates = filter == filters[2] || filter == filters[3];
    // The split stage orders by split type, the output stage by completeness; the orientation
    // stage offers no order at all.
    const int orders = filter == filters[0]                                       ? 0
                       : deviates || filter == filters[1] || filter == filters[5] ? 2
                       : filter == filters[4]                                     ? 4
                                                                                  : 1;
    // In stage order the expected counts come to 0, 2, 2, 2, 4 and 2.
    EXPECT_EQ(filter->pageOrderChoices().size(), orders);
    // Even with no pages to write, each stage must return an element of its own and not a null
    // one.
    EXPECT_FALSE(filter->writeSettings(ProjectWriter(PageSequence()), doc).isNull());
  }
  EXPECT_EQ(names, QStringList({"Fix Orientation", "Split Pages", "Deskew", "Select Content",
                                "Margins", "Output"}));
}

TEST(PageSplitSettingsTest, LayoutTypesAndUpdates) {
  const struct {
    const char* text;
    page_split::LayoutType type;
  } cases[] = {{"single-uncut", page_split::SINGLE_PAGE_UNCUT},
               {"single-cut", page_split::PAGE_PLUS_OFFCUT},
               {"two-pages", page_split::TWO_PAGES},
               {"", page_split::AUTO_LAYOUT_TYPE},
               {"Two-Pages", page_split::AUTO_LAYOUT_TYPE}};
  // Names match exactly, including case: an empty name and "Two-Pages" both fall back to the
  // automatic type instead of failing.
  for (const auto& c : cases) EXPECT_EQ(page_split::parseLayoutType(c.text), c.type) << c.text;

  page_split::Settings settings;
  const ImageId image("/scans/a.tif", 0);
  // An update carries only the fields that were set. An empty one for an unknown image leaves the
  // default in force, and further down an empty one must not reset the stored type.
  settings.updatePage(image, page_split::Settings::PageUpdate());
  EXPECT_EQ(settings.layoutTypeFor(image), page_split::AUTO_LAYOUT_TYPE);
  page_split::Settings::PageUpdate update;
  update.setLayoutType(page_split::TWO_PAGES);
  settings.updatePage(image, update);
  settings.updatePage(image, page_split::Settings::PageUpdate());  // Changes nothing.
  EXPECT_EQ(settings.layoutTypeFor(image), page_split::TWO_PAGES);
}

// Stands in for the user's relinking of a moved folder; paths without "/old/" come back as they
// were.
class MoveFolder : public PathRemapper {
 public:
  QString substitutionPathFor(const RemappablePath& path) const override {
    // replace() edits a string in place, so it works on a copy and the path passed in stays
    // unchanged.
    return QString(path.path()).replace("/old/", "/new/");
  }
};

TEST(DeskewSettingsTest, AnglesDeviationsAndRemapping) {
  deskew::Settings settings;
  const PageId a(ImageId("/old/a.tif", 0), PageId::Single);
  const PageId b(ImageId("/old/b.tif", 0), PageId::Single);
  EXPECT_FALSE(settings.getPageParams(a));
  settings.setPageParams(a, deskew::Params{1.0, {}, AutoManualMode::MODE_AUTO});
  settings.setPageParams(b, deskew::Params{3.0, {}, AutoManualMode::MODE_MANUAL});
  // The mean of 1.0 and 3.0 is 2.0, so both pages lie 1.0 away from it.
  EXPECT_DOUBLE_EQ(settings.deviationOf(a), 1.0);

  settings.remapPaths(MoveFolder());
  // Remapping moves an entry instead of copying it, so the old id finds nothing.
  EXPECT_FALSE(settings.getPageParams(a));
  const PageId moved(ImageId("/new/b.tif", 0), PageId::Single);
  ASSERT_TRUE(settings.getPageParams(moved));
  EXPECT_EQ(settings.getPageParams(moved)->mode, AutoManualMode::MODE_MANUAL);
  // Still 1.0 only because a moved along with b. Had a been lost, b would be alone, its own mean,
  // with a deviation of 0.
  EXPECT_DOUBLE_EQ(settings.deviationOf(moved), 1.0);
}

}  // namespace
