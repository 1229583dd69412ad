#pragma once

class QDomDocument;
class QDomElement;
class QString;

namespace output {

// Whether the output splits into a foreground and a background image.
struct SplittingOptions {
  enum SplittingMode : int { BlackWhite = 0, Color = 1 };

  bool splitOutput = false;
  SplittingMode splittingMode = BlackWhite;
  bool originalBackground = false;

  SplittingOptions() = default;
  // Attributes "splitOutput", "splittingMode" ("bw" or "color"), "originalBackground".
  explicit SplittingOptions(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const SplittingOptions& other) const = default;
};

}  // namespace output
