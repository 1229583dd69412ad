// The automatic model's curves, bit for bit, on a few pages: speed work on the finders must not
// move a single coordinate. Pinned digests of the model as built before that work; the pages come
// from tools/make_curved_page.py, whose own digest is checked first so that a changed page is told
// apart from a changed model.
// A regression guard only: the digests pin our own output, so a change shows, but they are no
// evidence that the curves are right; CurvedPageDewarpingTest measures that against the page's
// true centre lines.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QString>
#include <QTransform>
#include <functional>
#include <string>
#include <vector>

#include "PixelDigest.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModel.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/TextLineFinder.h"
#include "dewarping/TopBottomEdgeFinder.h"
#include "imaging/GrayImage.h"

namespace {

using namespace dewarping;

void addModelPoints(QCryptographicHash& hash, const std::vector<QPointF>& points) {
  const qint64 count = qint64(points.size());
  hash.addData(reinterpret_cast<const char*>(&count), sizeof(count));
  for (const QPointF& p : points) {
    const double xy[2] = {p.x(), p.y()};
    hash.addData(reinterpret_cast<const char*>(xy), sizeof(xy));
  }
}

// Every traced curve, both bounds and the chosen top and bottom curves.
std::string automaticModelDigest(const QImage& photo, const Dpi& dpi, const QRect& content) {
  const SimpleTaskStatus status;
  DistortionModelBuilder builder(QPointF(0, 1));
  TextLineFinder::trace(photo, dpi, content, builder, status, nullptr);
  TopBottomEdgeFinder::trace(imageproc::GrayImage(photo).toQImage(), builder.verticalBounds(),
                             builder, status, nullptr);
  const DistortionModel model = builder.buildModel();
  // A digest of nothing would pin nothing.
  EXPECT_TRUE(model.isValid());
  EXPECT_GE(builder.curves().size(), 10u);
  QCryptographicHash hash(QCryptographicHash::Md5);
  for (const std::vector<QPointF>& curve : builder.curves()) {
    addModelPoints(hash, curve);
  }
  const auto [first, second] = builder.verticalBounds();
  addModelPoints(hash, {first.p1(), first.p2(), second.p1(), second.p2()});
  addModelPoints(hash, model.topCurve().polyline());
  addModelPoints(hash, model.bottomCurve().polyline());
  return hash.result().toHex().toStdString();
}

struct DigestCase {
  const char* name;
  std::function<QImage(const QImage&)> page;
  Dpi dpi;
  const char* pageDigest;
  const char* modelDigest;
};

TEST(AutomaticModelDigestTest, ModelIsTheSameToTheBit) {
  const QImage photo(QString(QUORVANE_CURVED_PAGE_DIR) + "/curved_page.png");
  ASSERT_FALSE(photo.isNull());
  const std::vector<DigestCase> cases = {
      {"whole page at 300 dpi", [](const QImage& p) { return p; }, Dpi(300, 300),
       "112efe66a0a2c72410dc4d5bdea904d7", "0ed572a61153815493f13f9be6220969"},
      {"middle of the page as grey at 300 dpi",
       [](const QImage& p) {
         return p.copy(p.width() / 6, p.height() / 5, p.width() * 2 / 3, p.height() * 3 / 5)
             .convertToFormat(QImage::Format_Grayscale8);
       },
       Dpi(300, 300), "9a3282c7d6d74175fb4cedf8aec4fb60", "843ca84698a817da9f2e5c136568ad9a"},
      {"page halved, 150 dpi",
       [](const QImage& p) {
         return p.scaled(p.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
       },
       Dpi(150, 150), "5527dda5d025790d643a3b0935cc9163", "e20ebedb41b5c1c60ff1199151c08072"},
      {"page at 200 dpi, no scaling",
       [](const QImage& p) {
         return p.scaled(p.size() * 2 / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
       },
       Dpi(200, 200), "a8577b9a3298303c6f6540ed5f6df2e9", "8194eb160843af151ddbff99d117cf5c"},
  };
  for (const DigestCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage page = c.page(photo);
    ASSERT_EQ(pixelDigest(page), c.pageDigest) << "the generated page changed";
    EXPECT_EQ(automaticModelDigest(page, c.dpi, page.rect()), c.modelDigest);
  }
}

}  // namespace
