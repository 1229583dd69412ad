/*
 * Keeps one colour table per mode and uses the current one to fill placeholders in the application
 * style sheet and to answer colour lookups. Changing the mode reapplies the sheet and then emits
 * themeChanged. Icons are made by writing colours into SVG text, so an existing icon keeps its old
 * colours and has to be created again after a theme change.
 */
#include "views/ThemeManager.h"

#include <QApplication>
#include <QFile>

#include "views/ThemedSvgEngine.h"

namespace {

// One colour under one name, as style sheet text for both modes, so neither mode can lack a token.
struct Token {
  const char* name;
  const char* light;
  const char* dark;
};

// The names are used as "{{name}}" in the style sheet and as keys for color(), so renaming one
// means changing those places too. The rgba(...) entries work in the style sheet only.
constexpr Token kTokens[] = {
    {"primary", "#326CF3", "#477BF5"},
    {"primary-hover", "#5082F5", "#5C8DF7"},
    {"primary-pressed", "#2655C8", "#3568E8"},
    {"primary-disabled", "#A0C0F5", "#3A3A3A"},
    {"primary-light", "#EAF0FE", "#1A2B50"},
    {"success", "#27AE60", "#4CAF50"},
    {"success-hover", "#33BE6E", "#5EC362"},
    {"success-pressed", "#1F9A54", "#3D9B47"},
    {"success-disabled", "#8DCFAA", "#2D4F33"},
    {"danger", "#E23B2E", "#E57373"},
    {"danger-hover", "#E84F43", "#EF9A9A"},
    {"danger-pressed", "#C43128", "#C94F4F"},
    {"danger-disabled", "#F1A09B", "#5A2D2D"},
    {"warning", "#FF9900", "#FFB74D"},
    {"warning-hover", "#FFB030", "#FFC970"},
    {"warning-disabled", "#FFCF80", "#5A4520"},
    {"text", "#222222", "#E8E8E8"},
    {"text-sub", "#808080", "#9A9A9A"},
    {"text-disabled", "#AAAAAA", "#666666"},
    {"text-hint", "#999999", "#7A7A7A"},
    {"text-field", "#444444", "#CCCCCC"},
    {"text-nav", "#555555", "#B0B0B0"},
    {"text-toast", "#1A1A1A", "#F0F0F0"},
    {"text-copyright", "#BDBDBD", "#606060"},
    {"text-on-primary", "#FFFFFF", "#FFFFFF"},
    {"bg", "#F3F3F3", "#1C1C1C"},
    {"bg-card", "#FFFFFF", "#242424"},
    {"bg-hover", "#F5F5F5", "#2E2E2E"},
    {"bg-active", "#EEEEEE", "#363636"},
    {"bg-nav", "#FAFAFA", "#262E2F"},
    {"bg-header", "#F5F6F8", "#282828"},
    {"bg-checked", "#E0E9FD", "#1A2B50"},
    {"bg-checked-selected", "#CBDAFC", "#233870"},
    {"bg-separator", "#E8E8E8", "#383838"},
    {"bg-black", "#000000", "#000000"},
    {"bg-placeholder", "#EFEFEF", "#2A2A2A"},
    {"border", "#DDDDDD", "#3A3A3A"},
    {"border-input", "#DCDFE6", "#444444"},
    {"scrollbar", "#C0C0C0", "#505050"},
    {"scrollbar-pressed", "#888888", "#909090"},
    {"slider-disabled", "#CCCCCC", "#505050"},
    {"slider-groove-disabled", "#F0F0F0", "#303030"},
    {"tooltip-bg", "#333333", "#404040"},
    {"overlay", "rgba(121, 121, 121, 77)", "rgba(0, 0, 0, 120)"},
    {"modal-backdrop", "rgba(121, 121, 121, 92)", "rgba(0, 0, 0, 150)"},
    {"toast-border", "rgba(0, 0, 0, 0.08)", "rgba(255, 255, 255, 0.1)"},
    {"title-btn-hover", "rgba(0, 0, 0, 0.06)", "rgba(255, 255, 255, 0.1)"},
    {"icon", "#606060", "#C0C0C0"},
};

// A file that cannot be opened gives an empty array, which the icon functions turn into a null
// icon.
QByteArray readSvg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// HexRgb leaves out the alpha, so a half transparent colour is written into the SVG as an opaque
// one.
QByteArray colourName(const QColor& color) { return color.name(QColor::HexRgb).toLatin1(); }

}  // namespace

ThemeManager::ThemeManager() {
  // Registered by name so that themeChanged can carry the mode through queued connections.
  qRegisterMetaType<ThemeManager::Mode>("ThemeManager::Mode");
  for (const Token& token : kTokens) {
    light_.insert(QString::fromLatin1(token.name), QString::fromLatin1(token.light));
    dark_.insert(QString::fromLatin1(token.name), QString::fromLatin1(token.dark));
  }
}

// Built on first use and kept until the program ends; callers must not delete it.
ThemeManager* ThemeManager::instance() {
  static ThemeManager manager;
  return &manager;
}

const QHash<QString, QString>& ThemeManager::palette() const {
  return mode_ == Dark ? dark_ : light_;
}

void ThemeManager::setTheme(Mode mode) {
  // The mode starts as Light, so setTheme(Light) on a new manager returns here without loading any
  // style sheet; applyStyleSheet() has to be called for that.
  if (mode == mode_) return;
  // Set first because filledStyleSheet() reads the palette through it; the signal comes last, so
  // listeners already find the new colours.
  mode_ = mode;
  applyStyleSheet();
  emit themeChanged(mode_);
}

QString ThemeManager::filledStyleSheet() const {
  QFile file(QStringLiteral(":/styles/app.qss"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QString sheet = QString::fromUtf8(file.readAll());
  sheet.replace(QStringLiteral("{{icon-theme}}"),
                mode_ == Dark ? QStringLiteral("dark") : QStringLiteral("light"));
  const QHash<QString, QString>& colours = palette();
  for (auto it = colours.constBegin(); it != colours.constEnd(); ++it) {
    // The braces are part of the search text, so "bg" replaces "{{bg}}" but does not touch
    // "{{bg-card}}". That makes the unordered walk through the hash harmless.
    sheet.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value());
  }
  return sheet;
}

void ThemeManager::applyStyleSheet() {
  const QString sheet = filledStyleSheet();
  // If the sheet could not be read, the application keeps the one it has.
  if (sheet.isEmpty()) return;
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    application->setStyleSheet(sheet);
  }
}

// An unknown token gives an invalid colour, not a default, so a misspelt name shows up through
// isValid().
QColor ThemeManager::color(const QString& token) const {
  const auto found = palette().constFind(token);
  if (found == palette().constEnd()) return QColor();
  return QColor(found.value());  // "rgba(...)" texts are not colour names: invalid
}

QColor ThemeManager::bgColor() { return instance()->color(QStringLiteral("bg")); }
QColor ThemeManager::bgCardColor() { return instance()->color(QStringLiteral("bg-card")); }
QColor ThemeManager::bgHoverColor() { return instance()->color(QStringLiteral("bg-hover")); }
// Written out as numbers because the "overlay" token is rgba text that color() cannot parse. The
// values repeat the table entry, so change both together.
QColor ThemeManager::overlayColor() {
  return instance()->mode() == Dark ? QColor(0, 0, 0, 120) : QColor(121, 121, 121, 77);
}
QColor ThemeManager::bgPlaceholderColor() {
  return instance()->color(QStringLiteral("bg-placeholder"));
}
QColor ThemeManager::borderColor() { return instance()->color(QStringLiteral("border")); }
QColor ThemeManager::borderInputColor() {
  return instance()->color(QStringLiteral("border-input"));
}
QColor ThemeManager::dangerColor() { return instance()->color(QStringLiteral("danger")); }
QColor ThemeManager::primaryColor() { return instance()->color(QStringLiteral("primary")); }
QColor ThemeManager::primaryLightColor() {
  return instance()->color(QStringLiteral("primary-light"));
}
QColor ThemeManager::primaryPressedColor() {
  return instance()->color(QStringLiteral("primary-pressed"));
}
QColor ThemeManager::successColor() { return instance()->color(QStringLiteral("success")); }
QColor ThemeManager::textColor() { return instance()->color(QStringLiteral("text")); }
QColor ThemeManager::textDisabledColor() {
  return instance()->color(QStringLiteral("text-disabled"));
}
QColor ThemeManager::textSubColor() { return instance()->color(QStringLiteral("text-sub")); }
QColor ThemeManager::warningColor() { return instance()->color(QStringLiteral("warning")); }

// The size is not used, since the engine draws the SVG at whatever size is asked for. Without a
// valid background, "bgColor" becomes "transparent". The QIcon takes ownership of the engine.
QIcon ThemeManager::themedIcon(const QString& svgPath, const QColor& color, const QSize&,
                               const QColor& background) {
  QByteArray svg = readSvg(svgPath);
  if (svg.isEmpty()) return QIcon();
  svg.replace("currentColor", colourName(color));
  svg.replace("bgColor", background.isValid() ? colourName(background) : QByteArray("transparent"));
  return QIcon(new ThemedSvgEngine(svg, QRectF()));
}

QIcon ThemeManager::themedIconRegion(const QString& svgPath, const QColor& color, const QSize&,
                                     double viewX, double viewY, double viewWidth,
                                     double viewHeight, double centreX, double centreY,
                                     double radius) {
  QByteArray svg = readSvg(svgPath);
  if (svg.isEmpty()) return QIcon();
  svg.replace("currentColor", colourName(color));
  if (viewWidth <= 0 || viewHeight <= 0) return QIcon();
  // Turns a circle given in view box units into fractions of the icon. With a view of 24 by 24
  // from (0, 0), centre (18, 18) and radius 6, x and y are (18 - 6) / 24 = 0.5 and both sizes 12 /
  // 24 = 0.5: the lower right quarter.
  const QRectF cutOut((centreX - radius - viewX) / viewWidth,
                      (centreY - radius - viewY) / viewHeight, 2 * radius / viewWidth,
                      2 * radius / viewHeight);
  return QIcon(new ThemedSvgEngine(svg, cutOut));
}
