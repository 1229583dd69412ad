// The light and dark looks: 48 colour tokens per mode, the application style sheet filled from
// them, and SVG icons recoloured to the current theme.
#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSize>

class ThemeManager : public QObject {
  Q_OBJECT

 public:
  enum Mode { Light = 0, Dark = 1 };
  Q_ENUM(Mode)

  static ThemeManager* instance();

  Mode mode() const { return mode_; }
  void setTheme(Mode mode);
  void applyStyleSheet();
  // The style sheet text filled for the current mode.
  QString filledStyleSheet() const;

  QColor color(const QString& token) const;
  QStringList tokens() const { return palette().keys(); }

  static QColor bgColor();
  static QColor bgCardColor();
  static QColor bgHoverColor();
  static QColor overlayColor();
  static QColor bgPlaceholderColor();
  static QColor borderColor();
  static QColor borderInputColor();
  static QColor dangerColor();
  static QColor primaryColor();
  static QColor primaryLightColor();
  static QColor primaryPressedColor();
  static QColor successColor();
  static QColor textColor();
  static QColor textDisabledColor();
  static QColor textSubColor();
  static QColor warningColor();

  static QIcon themedIcon(const QString& svgPath, const QColor& color, const QSize& size,
                          const QColor& background = QColor());
  static QIcon themedIconRegion(const QString& svgPath, const QColor& color, const QSize& size,
                                double viewX, double viewY, double viewWidth, double viewHeight,
                                double centreX, double centreY, double radius);

 signals:
  void themeChanged(ThemeManager::Mode mode);

 private:
  ThemeManager();
  const QHash<QString, QString>& palette() const;

  Mode mode_ = Light;
  QHash<QString, QString> light_;
  QHash<QString, QString> dark_;
};
