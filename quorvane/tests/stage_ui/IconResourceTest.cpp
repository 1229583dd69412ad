/*
 * Looks up icons by name through the shared IconProvider and checks that the listed names give a
 * non-null icon, that an unknown name gives a null one, and that two of the icons render at the
 * exact pixel sizes asked for. Both tests call testApplication() first, because QPixmap needs a
 * running Qt GUI application.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>

#include "TestApplication.h"
#include "core/IconProvider.h"

namespace {

TEST(IconResourceTest, TheLibraryDrawsTheIconsItsPanelsAndViewsName) {
  testApplication();
  for (const char* name : {"object-rotate-left",
                           "object-rotate-right",
                           "big-up-arrow",
                           "big-right-arrow",
                           "big-down-arrow",
                           "big-left-arrow",
                           "aqua-sphere",
                           "trashed",
                           "untrash",
                           "layout_type_auto",
                           "single_page_uncut",
                           "right_page_plus_offcut",
                           "two_pages",
                           "stock-vchain",
                           "stock-vchain-broken",
                           "ver_chain",
                           "stock-gravity-north-west",
                           "stock-gravity-north",
                           "stock-gravity-north-east",
                           "stock-gravity-west",
                           "stock-center",
                           "stock-gravity-east",
                           "stock-gravity-south-west",
                           "stock-gravity-south",
                           "stock-gravity-south-east"}) {
    EXPECT_FALSE(IconProvider::getInstance().getIcon(name).isNull()) << name;
  }
  // Shows that the loop above can fail: a provider that answered unknown names with a placeholder
  // would pass it.
  EXPECT_TRUE(IconProvider::getInstance().getIcon("no-such-icon").isNull());
}

TEST(IconResourceTest, IconsRenderAtTheSizesThatSetHitAreas) {
  testApplication();
  // QIcon may hand back a smaller pixmap than the size requested, so the result's size is compared
  // exactly.
  const QPixmap handle = IconProvider::getInstance().getIcon("aqua-sphere").pixmap(16, 16);
  EXPECT_EQ(handle.size(), QSize(16, 16));
  // Drawn, not blank.
  EXPECT_GT(qAlpha(handle.toImage().pixel(8, 8)), 200);
  const QPixmap bin = IconProvider::getInstance().getIcon("trashed").pixmap(128, 128);
  EXPECT_EQ(bin.size(), QSize(128, 128));
}

}  // namespace
