// The photo module's output settings: crop mode, effect, format, file naming, save folder,
// JPEG quality and the whole watermark, held in one ImageProcessParams. One instance per
// process, made by the module manager; the photo view model copies its parameters into every
// capture and the document view model takes the watermark from it, so one watermark serves
// both modules. It keeps the "Photo" object of the settings store but never writes the file.
// GUI thread only. Every change emits the property's own signal and then paramsChanged.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <QString>

#include "services/OutputParams.h"
#include "viewmodels/BaseViewModel.h"

class PhotoSettingsViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(int cropMode READ cropMode WRITE setCropModeInt NOTIFY cropModeChanged)
  Q_PROPERTY(QPolygonF cropRegion READ cropRegion WRITE setCropRegion NOTIFY cropRegionChanged)
  Q_PROPERTY(int outputEffect READ outputEffect WRITE setOutputEffectInt NOTIFY outputEffectChanged)
  Q_PROPERTY(bool watermarkEnabled READ watermarkEnabled WRITE setWatermarkEnabled NOTIFY
                 watermarkEnabledChanged)
  Q_PROPERTY(
      QString watermarkText READ watermarkText WRITE setWatermarkText NOTIFY watermarkTextChanged)
  Q_PROPERTY(int watermarkPosition READ watermarkPosition WRITE setWatermarkPositionInt NOTIFY
                 watermarkPositionChanged)
  Q_PROPERTY(int watermarkStyle READ watermarkStyle WRITE setWatermarkStyleInt NOTIFY
                 watermarkStyleChanged)
  Q_PROPERTY(QColor watermarkColor READ watermarkColor WRITE setWatermarkColor NOTIFY
                 watermarkColorChanged)
  Q_PROPERTY(double watermarkFontSize READ watermarkFontSize WRITE setWatermarkFontSize NOTIFY
                 watermarkFontSizeChanged)
  Q_PROPERTY(bool watermarkSemiTransparent READ watermarkSemiTransparent WRITE
                 setWatermarkSemiTransparent NOTIFY watermarkSemiTransparentChanged)
  Q_PROPERTY(QString watermarkFontName READ watermarkFontName WRITE setWatermarkFontName NOTIFY
                 watermarkFontNameChanged)
  Q_PROPERTY(QString watermarkImagePath READ watermarkImagePath WRITE setWatermarkImagePath NOTIFY
                 watermarkImagePathChanged)
  Q_PROPERTY(int outputFormat READ outputFormat WRITE setOutputFormatInt NOTIFY outputFormatChanged)
  Q_PROPERTY(int jpegQuality READ jpegQuality WRITE setJpegQuality NOTIFY jpegQualityChanged)
  Q_PROPERTY(int namingRule READ namingRule WRITE setNamingRuleInt NOTIFY namingRuleChanged)
  Q_PROPERTY(
      QString customPrefix READ customPrefix WRITE setCustomPrefix NOTIFY customPrefixChanged)
  Q_PROPERTY(QString savePath READ savePath WRITE setSavePath NOTIFY savePathChanged)

 public:
  static constexpr double kMinFontSize = 8.0;
  static constexpr double kMaxFontSize = 200.0;

  explicit PhotoSettingsViewModel(QObject* parent = nullptr);

  // A copy of the current settings, as every capture takes them.
  ImageProcessParams params() const { return params_; }
  // Replaces every setting and announces all of them, changed or not.
  void setParams(const ImageProcessParams& params);

  int cropMode() const { return params_.cropMode; }
  QPolygonF cropRegion() const { return params_.cropRegion; }
  int outputEffect() const { return params_.outputEffect; }
  bool watermarkEnabled() const { return params_.watermark.enabled; }
  QString watermarkText() const { return params_.watermark.text; }
  int watermarkPosition() const { return params_.watermark.position; }
  int watermarkStyle() const { return params_.watermark.style; }
  QColor watermarkColor() const { return params_.watermark.color; }
  double watermarkFontSize() const { return params_.watermark.fontSize; }
  bool watermarkSemiTransparent() const { return params_.watermark.semiTransparent; }
  QString watermarkFontName() const { return params_.watermark.fontName; }
  QString watermarkImagePath() const { return params_.watermark.imagePath; }
  int outputFormat() const { return params_.outputFormat; }
  int jpegQuality() const { return params_.jpegQuality; }
  int namingRule() const { return params_.namingRule; }
  QString customPrefix() const { return params_.customPrefix; }
  QString savePath() const { return params_.savePath; }

 public slots:
  void setCropMode(CropMode mode) { setCropModeValue(int(mode)); }
  // Also switches the edge options off outside the automatic crop modes.
  void setCropModeInt(int mode);
  // Always announced, also when the polygon is unchanged.
  void setCropRegion(const QPolygonF& region);
  void setOutputEffect(OutputEffect effect) { setOutputEffectInt(int(effect)); }
  void setOutputEffectInt(int effect);
  void setWatermarkEnabled(bool enabled);
  void setWatermarkText(const QString& text);
  void setWatermarkPosition(WatermarkPosition position) { setWatermarkPositionInt(int(position)); }
  void setWatermarkPositionInt(int position);
  void setWatermarkStyle(WatermarkStyle style) { setWatermarkStyleInt(int(style)); }
  void setWatermarkStyleInt(int style);
  void setWatermarkColor(const QColor& color);
  // Clamped to 8 .. 200; a change within Qt's fuzzy tolerance is none.
  void setWatermarkFontSize(double size);
  void setWatermarkSemiTransparent(bool semiTransparent);
  void setWatermarkFontName(const QString& name);
  void setWatermarkImagePath(const QString& path);
  void setOutputFormat(OutputFormat format) { setOutputFormatInt(int(format)); }
  void setOutputFormatInt(int format);
  // Clamped to 1 .. 100.
  void setJpegQuality(int quality);
  void setNamingRule(NamingRule rule) { setNamingRuleInt(int(rule)); }
  void setNamingRuleInt(int rule);
  void setCustomPrefix(const QString& prefix);
  void setSavePath(const QString& folder);
  bool edgeRestore() const { return edgeRestore_; }
  bool edgeReplace() const { return edgeReplace_; }
  // Defaults again, except the save folder; the settings file is not written.
  void resetToDefaults();
  // The folder picker; a chosen folder that differs becomes the save folder.
  void browseSavePath();
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;
  // At most one of the two is on, and only in the automatic crop modes 1 and 2.
  void setEdgeRestore(bool enable);
  void setEdgeReplace(bool enable);

 signals:
  void edgeRestoreChanged();
  void edgeReplaceChanged();
  void cropModeChanged();
  void cropRegionChanged();
  void outputEffectChanged();
  void watermarkEnabledChanged();
  void watermarkTextChanged();
  void watermarkPositionChanged();
  void watermarkStyleChanged();
  void watermarkColorChanged();
  void watermarkFontSizeChanged();
  void watermarkSemiTransparentChanged();
  void watermarkFontNameChanged();
  void watermarkImagePathChanged();
  void outputFormatChanged();
  void jpegQualityChanged();
  void namingRuleChanged();
  void customPrefixChanged();
  void savePathChanged();
  void paramsChanged();

 private:
  using Signal = void (PhotoSettingsViewModel::*)();
  template <typename T>
  void assign(T& field, const T& value, Signal changed);
  void setCropModeValue(int mode);
  void setEdgeSwitch(bool enable, bool& own, bool& ownParam, bool& other, bool& otherParam,
                     Signal ownChanged, Signal otherChanged);
  // Outside crop modes 1 and 2 both edge options go off.
  void dropEdgeSwitchesOutsideAutomaticCrop();

  ImageProcessParams params_;
  bool edgeRestore_ = false;
  bool edgeReplace_ = false;
};
