/*
 * Holds a curve as spline control points plus a polyline and carries both through XML. The two
 * parts are stored side by side, so reading takes the polyline as written and does not resample
 * the spline. Polyline coordinates travel as base64 of little-endian 32-bit floats, which rounds
 * them from double; matches() compares with a tolerance that absorbs such small shifts.
 */
#include "dewarping/Curve.h"

#include <QByteArray>
#include <QtEndian>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"

namespace dewarping {

namespace {

bool isFinitePoint(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Narrows to float and appends exactly four bytes, low byte first on any host, so one point takes
// eight bytes.
void appendFloatLE(QByteArray& bytes, double value) {
  const float f = float(value);
  quint32 bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  const quint32 le = qToLittleEndian(bits);
  bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// The caller must leave four readable bytes at the offset; nothing is checked here.
double floatLEAt(const QByteArray& bytes, int offset) {
  quint32 le = 0;
  std::memcpy(&le, bytes.constData() + offset, sizeof le);
  const quint32 bits = qFromLittleEndian(le);
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

Curve::Curve(std::vector<QPointF> polyline) : m_polyline(std::move(polyline)) {}

Curve::Curve(const XSpline& spline)
    : m_xspline(spline), m_polyline(spline.toPolyline({0.2, DBL_MAX}, 0.0, 1.0)) {}

Curve::Curve(const QDomElement& element) {
  bool damaged = false;
  const QDomElement splineEl = element.firstChildElement("xspline");
  for (QDomElement point = splineEl.firstChildElement("point"); !point.isNull();
       point = point.nextSiblingElement("point")) {
    const QPointF p = XmlNodeReader::pointF(point);
    damaged = damaged || !isFinitePoint(p);
    // Tensions are not stored in the XML. Each point enters with 1, and the two ends are set to 0
    // after the loop, once the last index is known.
    m_xspline.appendControlPoint(p, 1);
  }
  if (m_xspline.numControlPoints() > 0) {
    m_xspline.setControlPointTension(0, 0);
    m_xspline.setControlPointTension(m_xspline.numControlPoints() - 1, 0);
  }

  const QByteArray bytes =
      QByteArray::fromBase64(element.firstChildElement("polyline").text().trimmed().toLatin1());
  // Integer division drops an incomplete trailing record: 20 bytes give 2 points. Absent or empty
  // text gives none.
  const int count = bytes.size() / 8;
  m_polyline.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const QPointF p(floatLEAt(bytes, 8 * i), floatLEAt(bytes, 8 * i + 4));
    damaged = damaged || !isFinitePoint(p);
    m_polyline.push_back(p);
  }
  // Damaged settings must never reach the mapper.
  if (damaged) {
    // One bad coordinate in either part discards both, so isValid() then returns false.
    m_xspline = XSpline();
    m_polyline.clear();
  }
}

QDomElement Curve::toXml(QDomDocument& doc, const QString& name) const {
  if (!isValid()) {
    return QDomElement();
  }
  QDomElement element = doc.createElement(name);
  // A curve built from a polyline alone has no control points and gets no spline element.
  if (m_xspline.numControlPoints() > 0) {
    const XmlNodeWriter writer(doc);
    QDomElement splineEl = doc.createElement("xspline");
    for (int i = 0; i < m_xspline.numControlPoints(); ++i) {
      splineEl.appendChild(writer.pointF(m_xspline.controlPointPosition(i), "point"));
    }
    element.appendChild(splineEl);
  }
  QByteArray bytes;
  bytes.reserve(int(m_polyline.size() * 8));
  // The order x, then y must match the offsets 8 * i and 8 * i + 4 used when reading.
  for (const QPointF& p : m_polyline) {
    appendFloatLE(bytes, p.x());
    appendFloatLE(bytes, p.y());
  }
  QDomElement polylineEl = doc.createElement("polyline");
  polylineEl.appendChild(doc.createTextNode(QString::fromLatin1(bytes.toBase64())));
  element.appendChild(polylineEl);
  return element;
}

bool Curve::isValid() const {
  // The size test comes first because front() and back() need a non-empty vector.
  return m_polyline.size() >= 2 && m_polyline.front() != m_polyline.back();
}

bool Curve::matches(const Curve& other) const {
  if (m_polyline.size() != other.m_polyline.size()) {
    return false;
  }
  for (size_t i = 0; i < m_polyline.size(); ++i) {
    const QPointF d = m_polyline[i] - other.m_polyline[i];
    // Squared distance against 0.01 squared: an offset of (0.006, 0.007) gives 0.000085 and
    // passes, (0.008, 0.008) gives 0.000128 and fails. The splines are not compared.
    if (QPointF::dotProduct(d, d) > 1e-4) {
      return false;
    }
  }
  return true;
}

}  // namespace dewarping
