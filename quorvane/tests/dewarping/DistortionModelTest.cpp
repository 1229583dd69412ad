/*
 * Checks the stored form of a page's distortion: when a model or curve counts as valid, when two
 * of them match, and how they pass through XML. Helpers build models from bare points, or curve
 * elements with hand-made content that the writer itself would not produce. Coordinates are stored
 * as base64 text of 32-bit floats, so comparisons after reading rely on a small tolerance. Damaged
 * or unusable data must end in an invalid object, not in a partly filled one, and invalid objects
 * are written as a null element.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <cmath>
#include <limits>
#include <vector>

#include "dewarping/Curve.h"
#include "dewarping/DistortionModel.h"

namespace {

using dewarping::Curve;
using dewarping::DistortionModel;

DistortionModel modelOf(std::vector<QPointF> top, std::vector<QPointF> bottom) {
  DistortionModel model;
  model.setTopCurve(Curve(std::move(top)));
  model.setBottomCurve(Curve(std::move(bottom)));
  return model;
}

// Values such as 10.1 and 40.3 have no exact 32-bit form, so a round trip through XML really
// changes them a little.
DistortionModel sampleModel() {
  return modelOf({QPointF(10.1, 20), QPointF(500, 40.3), QPointF(1000, 20)},
                 {QPointF(10, 1500), QPointF(500, 1480), QPointF(1000, 1500)});
}

// A curve element with a hand-written polyline text.
QDomElement curveElement(QDomDocument& doc, const QString& polylineText, int splinePoints = 0) {
  // The spline points carry no tension, so the reader has to supply it. Each is followed by a
  // foreign element, which the reader must skip without counting it: point i is at (10 i, 5).
  QDomElement curve = doc.createElement("top-curve");
  if (splinePoints > 0) {
    QDomElement spline = doc.createElement("xspline");
    for (int i = 0; i < splinePoints; ++i) {
      QDomElement point = doc.createElement("point");
      point.setAttribute("x", i * 10);
      point.setAttribute("y", 5);
      spline.appendChild(point);
      spline.appendChild(doc.createElement("other"));
    }
    curve.appendChild(spline);
  }
  QDomElement polyline = doc.createElement("polyline");
  polyline.appendChild(doc.createTextNode(polylineText));
  curve.appendChild(polyline);
  return curve;
}

// Four bytes per value in the machine's own byte order, x and y in turn, so one point takes 8
// bytes.
QString base64Floats(const std::vector<float>& values) {
  QByteArray bytes(reinterpret_cast<const char*>(values.data()), int(values.size() * 4));
  return QString::fromLatin1(bytes.toBase64());
}

TEST(DistortionModel, Validity) {
  EXPECT_FALSE(DistortionModel().isValid());
  EXPECT_TRUE(sampleModel().isValid());
  struct Case {
    const char* what;
    std::vector<QPointF> top;
    std::vector<QPointF> bottom;
    bool valid;
  };
  // Validity rests on the four corners, the ends of both curves. Reversing one curve makes the
  // outline cross itself, while reversing both merely mirrors it. In the last case the corner at
  // (0.5, 0.496) has the cross product 0.5 x 0.496 - 0.504 x 0.5 = -0.004, against 1 at the corner
  // (1, 0).
  const Case cases[] = {
      {"bottom runs the other way",
       {QPointF(0, 0), QPointF(100, 0)},
       {QPointF(100, 100), QPointF(0, 100)},
       false},
      {"turning the other way round",
       {QPointF(100, 0), QPointF(0, 0)},
       {QPointF(100, 100), QPointF(0, 100)},
       true},
      {"top with equal ends",
       {QPointF(0, 0), QPointF(50, 5), QPointF(0, 0)},
       {QPointF(0, 100), QPointF(100, 100)},
       false},
      // Corner (0, 0) between (0, 1) and (1, 0): cross 1 x 1; a nearly straight corner:
      // c3 almost on the line c2-c0.
      {"nearly straight corner",
       {QPointF(0, 0), QPointF(1, 0)},
       {QPointF(0.5, 0.5 - 0.004), QPointF(1, 1)},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modelOf(c.top, c.bottom).isValid(), c.valid) << c.what;
  }
  // |cross| exactly 0.01 at the corners is still valid.
  EXPECT_TRUE(
      modelOf({QPointF(0, 0), QPointF(0.1, 0)}, {QPointF(0, 0.1), QPointF(0.1, 0.1)}).isValid());
}

TEST(DistortionModel, XmlRoundTrip) {
  QDomDocument doc;
  const DistortionModel model = sampleModel();
  const QDomElement element = model.toXml(doc, "distortion-model");
  ASSERT_FALSE(element.isNull());
  EXPECT_EQ(element.firstChildElement().tagName(), "top-curve");
  EXPECT_EQ(element.lastChildElement().tagName(), "bottom-curve");
  const DistortionModel back(element);
  EXPECT_TRUE(back.matches(model));
  EXPECT_TRUE(model.matches(back));
  // Coordinates pass through 32-bit floats.
  EXPECT_EQ(back.topCurve().polyline()[0].x(), double(10.1f));

  // An invalid model gives a null element, and appending that adds nothing to the parent. Looking
  // the missing element up again yields another null element, which reads back as an invalid
  // model, so "no model" also survives the round trip.
  QDomElement parent = doc.createElement("page");
  parent.appendChild(DistortionModel().toXml(doc, "distortion-model"));
  EXPECT_TRUE(parent.firstChildElement().isNull());
  EXPECT_FALSE(DistortionModel(parent.firstChildElement("distortion-model")).isValid());
}

TEST(DistortionModel, Matching) {
  // Invalid models match each other whatever points they hold, here one point against none, but
  // never a valid one.
  const DistortionModel invalid = modelOf({QPointF(0, 0)}, {});
  EXPECT_TRUE(invalid.matches(DistortionModel()));
  EXPECT_FALSE(sampleModel().matches(invalid));
  EXPECT_FALSE(invalid.matches(sampleModel()));
  const Curve three({QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)});
  // Both describe the same straight line; the number of points must agree too.
  EXPECT_FALSE(three.matches(Curve({QPointF(0, 0), QPointF(10, 0)})));
  // A shift of 0.005 still matches and one of 0.02 does not, so the tolerance lies between them.
  EXPECT_TRUE(three.matches(Curve({QPointF(0.005, 0), QPointF(5, 0.005), QPointF(10, 0)})));
  EXPECT_FALSE(three.matches(Curve({QPointF(0.02, 0), QPointF(5, 0), QPointF(10, 0)})));
}

TEST(Curve, ReadingSplineAndPolyline) {
  QDomDocument doc;
  // 12 bytes: one point, 4 bytes left over; white space around the text.
  const Curve one(curveElement(doc, "  \n" + base64Floats({1.5f, -2.0f, 7.0f}) + "\n "));
  ASSERT_EQ(one.polyline().size(), 1u);
  EXPECT_EQ(one.polyline()[0], QPointF(1.5, -2.0));
  EXPECT_EQ(one.xspline().numControlPoints(), 0);

  // A lone control point is an end point and gets tension 0. With three, the ends get 0 and the
  // inner one gets 1.
  const Curve single(curveElement(doc, base64Floats({0, 0, 1, 1}), 1));
  ASSERT_EQ(single.xspline().numControlPoints(), 1);
  EXPECT_EQ(single.xspline().controlPointTension(0), 0.0);
  const Curve three(curveElement(doc, base64Floats({0, 0, 1, 1}), 3));
  ASSERT_EQ(three.xspline().numControlPoints(), 3);
  EXPECT_EQ(three.xspline().controlPointTension(0), 0.0);
  EXPECT_EQ(three.xspline().controlPointTension(1), 1.0);
  EXPECT_EQ(three.xspline().controlPointTension(2), 0.0);
  // The third point is the fifth child of the spline element; taking children by position would
  // give the wrong one.
  EXPECT_EQ(three.xspline().controlPointPosition(2), QPointF(20, 5));
  EXPECT_TRUE(three.isValid());
}

TEST(Curve, DamagedCoordinatesLeaveTheCurveEmpty) {
  QDomDocument doc;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One bad value is enough, in x or in y. The polyline's good first point and the intact
  // two-point spline are discarded with it.
  for (const std::vector<float>& values :
       {std::vector<float>{0, 0, nan, 5}, std::vector<float>{0, 0, 100, inf}}) {
    const Curve curve(curveElement(doc, base64Floats(values), 2));
    EXPECT_TRUE(curve.polyline().empty());
    EXPECT_EQ(curve.xspline().numControlPoints(), 0);
    EXPECT_FALSE(curve.isValid());
  }
  // Here the polyline is sound and the spline is damaged. Qt reads the text "inf" as infinity, so
  // the number parses and has to be refused for not being finite.
  QDomElement bad = curveElement(doc, base64Floats({0, 0, 10, 0}), 2);
  bad.firstChildElement("xspline").firstChildElement("point").setAttribute("x", "inf");
  EXPECT_FALSE(Curve(bad).isValid());
}

TEST(Curve, FromSplineAndWriting) {
  XSpline spline;
  spline.appendControlPoint(QPointF(0, 0), 0);
  spline.appendControlPoint(QPointF(50, 10), 1);
  spline.appendControlPoint(QPointF(100, 0), 0);
  // A curve made from a spline derives its polyline from it, and the ends must be hit exactly, not
  // just approximately.
  const Curve curve(spline);
  ASSERT_GE(curve.polyline().size(), 4u);  // the inner knot and the two ends at least
  EXPECT_EQ(curve.polyline().front(), QPointF(0, 0));
  EXPECT_EQ(curve.polyline().back(), QPointF(100, 0));

  QDomDocument doc;
  const QDomElement element = curve.toXml(doc, "top-curve");
  EXPECT_EQ(element.firstChildElement("xspline").elementsByTagName("point").size(), 3);
  // Both the spline and its polyline are written, and the curve read back must match the original
  // within the tolerance.
  EXPECT_TRUE(Curve(element).matches(curve));
  // Two points at the same place make no valid curve, so nothing is written for it.
  EXPECT_TRUE(Curve({QPointF(3, 3), QPointF(3, 3)}).toXml(doc, "top-curve").isNull());
}

}  // namespace
