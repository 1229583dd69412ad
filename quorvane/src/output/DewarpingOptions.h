#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// Whether and how a curved page is flattened, and the deskew after it.
class DewarpingOptions {
 public:
  enum Mode : int { Off = 0, Auto = 1, Manual = 2, Marginal = 3 };

  explicit DewarpingOptions(Mode mode = Off, bool postDeskew = true)
      : m_mode(mode), m_postDeskew(postDeskew) {}
  // Attributes "mode" ("off", "auto", "manual", "marginal"; anything else off), "postDeskew"
  // (absent counts as on) and "postDeskewAngle".
  explicit DewarpingOptions(const QDomElement& element);

  Mode dewarpingMode() const { return m_mode; }
  void setDewarpingMode(Mode mode) { m_mode = mode; }
  bool needPostDeskew() const { return m_postDeskew; }
  void setPostDeskew(bool postDeskew) { m_postDeskew = postDeskew; }
  double postDeskewAngle() const { return m_postDeskewAngle; }
  void setPostDeskewAngle(double angle) { m_postDeskewAngle = angle; }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  // The angle is found by the rendering, not chosen: it does not make options differ.
  bool operator==(const DewarpingOptions& other) const {
    return m_mode == other.m_mode && m_postDeskew == other.m_postDeskew;
  }

 private:
  Mode m_mode;
  bool m_postDeskew;
  double m_postDeskewAngle = 0.0;
};

}  // namespace output
