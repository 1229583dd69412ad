/*
 * Checks that geometry values and strings survive conversion to DOM elements and back, and that
 * incomplete elements still give usable values. The writer creates elements through a document,
 * and the reader's static functions take an element alone. Most tests feed the writer's result
 * straight to the reader, while damaged input is parsed from literal XML.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "QtPrinters.h"
#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"

namespace {

// Uses EXPECT because the fatal ASSERT macros work only in functions returning void. Each call
// replaces the content of doc, so an element is used before the next parse.
QDomElement parse(QDomDocument& doc, const char* xml) {
  EXPECT_TRUE(doc.setContent(QString::fromUtf8(xml)));
  return doc.documentElement();
}

TEST(XmlNodeTest, NumbersAreWrittenInTheirShortestForm) {
  QDomDocument doc;
  const XmlNodeWriter writer(doc);
  const QDomElement point = writer.pointF(QPointF(0.1, 2.0), "pt");
  EXPECT_EQ(point.tagName(), "pt");
  EXPECT_EQ(point.attribute("x"), "0.1");
  EXPECT_EQ(point.attribute("y"), "2");
  // The value has 17 significant digits and is written with 16, its last digits 4567 rounded to
  // 457.
  EXPECT_EQ(writer.pointF(QPointF(1.5e-20, 0.12345678901234567), "p").attribute("y"),
            "0.1234567890123457");
  EXPECT_EQ(writer.pointF(QPointF(1.5e-20, 0), "p").attribute("x"), "1.5e-20");
  // The writer creates the element but does not insert it, so attaching it to the tree is up to
  // the caller.
  EXPECT_TRUE(point.parentNode().isNull());
}

TEST(XmlNodeTest, ValuesRoundTrip) {
  QDomDocument doc;
  const XmlNodeWriter writer(doc);
  const QLineF line(1.25, -2, 3, 4.5);
  const QPolygonF polygon(QVector<QPointF>{QPointF(0, 0), QPointF(10.5, 0), QPointF(10.5, 7)});
  const QRect rect(-3, 4, 50, 60);
  const QRectF rectF(0.5, 1.5, 2.25, 3.125);

  EXPECT_EQ(XmlNodeReader::lineF(writer.lineF(line, "l")), line);
  EXPECT_EQ(XmlNodeReader::polygonF(writer.polygonF(polygon, "poly")), polygon);
  EXPECT_EQ(XmlNodeReader::rect(writer.rect(rect, "r")), rect);
  EXPECT_EQ(XmlNodeReader::rectF(writer.rectF(rectF, "r")), rectF);
  EXPECT_EQ(XmlNodeReader::size(writer.size(QSize(0, 5), "s")), QSize(0, 5));
  EXPECT_EQ(XmlNodeReader::sizeF(writer.sizeF(QSizeF(2.5, 0), "s")), QSizeF(2.5, 0));
  // Markup characters are kept as plain text in the DOM, so the string returns unchanged.
  EXPECT_EQ(XmlNodeReader::string(writer.string("a <b> & c", "t")), "a <b> & c");
  EXPECT_TRUE(XmlNodeReader::polygonF(writer.polygonF(QPolygonF(), "poly")).isEmpty());

  const QDomElement lineElement = writer.lineF(line, "l");
  EXPECT_EQ(lineElement.firstChildElement().tagName(), "p1");
  EXPECT_EQ(lineElement.lastChildElement().tagName(), "p2");
}

TEST(XmlNodeTest, NullSizesWriteNothing) {
  QDomDocument doc;
  const XmlNodeWriter writer(doc);
  // Only a size with both sides 0 gives a null element. With one side at 0, as in 0 x 5 below,
  // both attributes are written.
  EXPECT_TRUE(writer.size(QSize(0, 0), "s").isNull());
  EXPECT_TRUE(writer.sizeF(QSizeF(0, 0), "s").isNull());
  const QDomElement size = writer.size(QSize(0, 5), "s");
  EXPECT_EQ(size.attribute("width"), "0");
  EXPECT_EQ(size.attribute("height"), "5");
}

TEST(XmlNodeTest, PartialAndDamagedElements) {
  QDomDocument doc;
  // Only the point children count. The comment element and the loose text are passed over, and the
  // order of the points is kept.
  EXPECT_EQ(XmlNodeReader::polygonF(
                parse(doc, "<p><point x='1' y='2'/><comment x='9'/><point x='3' y='4'/>text</p>")),
            QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4)}));
  EXPECT_EQ(XmlNodeReader::rect(parse(doc, "<r x='1' y='2' width='3'/>")), QRect(1, 2, 3, 0));
  EXPECT_EQ(XmlNodeReader::lineF(parse(doc, "<l><p2 x='5' y='6'/></l>")), QLineF(0, 0, 5, 6));
  // Text that is no number and a number too large for a double both read as 0.
  EXPECT_EQ(XmlNodeReader::pointF(parse(doc, "<pt x='abc' y='1e400'/>")), QPointF(0, 0));
  // Integers are strict: 1.5 and a value beyond the int range become 0, while a negative width is
  // kept as it is.
  EXPECT_EQ(XmlNodeReader::rect(parse(doc, "<r x='1.5' y='99999999999' width='-4' height='2'/>")),
            QRect(0, 0, -4, 2));
  // A null element reads like an empty one and gives the default value of each type.
  EXPECT_EQ(XmlNodeReader::pointF(QDomElement()), QPointF());
  EXPECT_TRUE(XmlNodeReader::polygonF(QDomElement()).isEmpty());
  EXPECT_EQ(XmlNodeReader::string(QDomElement()), "");
}

}  // namespace
