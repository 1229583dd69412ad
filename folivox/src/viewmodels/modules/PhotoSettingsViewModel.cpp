#include "viewmodels/modules/PhotoSettingsViewModel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <algorithm>

#include "app/ModuleManager.h"
#include "services/ConfigService.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/CustomCropSelection.h"

namespace {

const QString kPhotoSettingsName = QStringLiteral("Photo");

double clampedFontSize(double size) {
  return std::clamp(size, PhotoSettingsViewModel::kMinFontSize,
                    PhotoSettingsViewModel::kMaxFontSize);
}

}  // namespace

PhotoSettingsViewModel::PhotoSettingsViewModel(QObject* parent) : BaseViewModel(parent) {
  params_.savePath = AppPaths::moduleSaveDir(ModuleManager::Photo);
}

template <typename T>
void PhotoSettingsViewModel::assign(T& field, const T& value, Signal changed) {
  if (field == value) return;
  field = value;
  emit(this->*changed)();
  emit paramsChanged();
}

void PhotoSettingsViewModel::setCropModeValue(int mode) {
  assign(params_.cropMode, mode, &PhotoSettingsViewModel::cropModeChanged);
}

void PhotoSettingsViewModel::setCropModeInt(int mode) {
  setCropModeValue(mode);
  dropEdgeSwitchesOutsideAutomaticCrop();
}

void PhotoSettingsViewModel::dropEdgeSwitchesOutsideAutomaticCrop() {
  if (CustomCropSelection::isAutomaticMode(params_.cropMode)) return;
  if (edgeRestore_) {
    edgeRestore_ = params_.edgeRestore = false;
    emit edgeRestoreChanged();
    emit paramsChanged();
  }
  if (edgeReplace_) {
    edgeReplace_ = params_.edgeReplace = false;
    emit edgeReplaceChanged();
    emit paramsChanged();
  }
}

void PhotoSettingsViewModel::setCropRegion(const QPolygonF& region) {
  params_.cropRegion = region;
  emit cropRegionChanged();
  emit paramsChanged();
}

void PhotoSettingsViewModel::setOutputEffectInt(int effect) {
  assign(params_.outputEffect, effect, &PhotoSettingsViewModel::outputEffectChanged);
}

void PhotoSettingsViewModel::setWatermarkEnabled(bool enabled) {
  assign(params_.watermark.enabled, enabled, &PhotoSettingsViewModel::watermarkEnabledChanged);
}

void PhotoSettingsViewModel::setWatermarkText(const QString& text) {
  assign(params_.watermark.text, text, &PhotoSettingsViewModel::watermarkTextChanged);
}

void PhotoSettingsViewModel::setWatermarkPositionInt(int position) {
  assign(params_.watermark.position, position, &PhotoSettingsViewModel::watermarkPositionChanged);
}

void PhotoSettingsViewModel::setWatermarkStyleInt(int style) {
  assign(params_.watermark.style, style, &PhotoSettingsViewModel::watermarkStyleChanged);
}

void PhotoSettingsViewModel::setWatermarkColor(const QColor& color) {
  assign(params_.watermark.color, color, &PhotoSettingsViewModel::watermarkColorChanged);
}

void PhotoSettingsViewModel::setWatermarkFontSize(double size) {
  size = clampedFontSize(size);
  if (qFuzzyCompare(size, params_.watermark.fontSize)) return;
  params_.watermark.fontSize = size;
  emit watermarkFontSizeChanged();
  emit paramsChanged();
}

void PhotoSettingsViewModel::setWatermarkSemiTransparent(bool semiTransparent) {
  assign(params_.watermark.semiTransparent, semiTransparent,
         &PhotoSettingsViewModel::watermarkSemiTransparentChanged);
}

void PhotoSettingsViewModel::setWatermarkFontName(const QString& name) {
  assign(params_.watermark.fontName, name, &PhotoSettingsViewModel::watermarkFontNameChanged);
}

void PhotoSettingsViewModel::setWatermarkImagePath(const QString& path) {
  assign(params_.watermark.imagePath, path, &PhotoSettingsViewModel::watermarkImagePathChanged);
}

void PhotoSettingsViewModel::setOutputFormatInt(int format) {
  assign(params_.outputFormat, format, &PhotoSettingsViewModel::outputFormatChanged);
}

void PhotoSettingsViewModel::setJpegQuality(int quality) {
  assign(params_.jpegQuality, std::clamp(quality, 1, 100),
         &PhotoSettingsViewModel::jpegQualityChanged);
}

void PhotoSettingsViewModel::setNamingRuleInt(int rule) {
  assign(params_.namingRule, rule, &PhotoSettingsViewModel::namingRuleChanged);
}

void PhotoSettingsViewModel::setCustomPrefix(const QString& prefix) {
  assign(params_.customPrefix, prefix, &PhotoSettingsViewModel::customPrefixChanged);
}

void PhotoSettingsViewModel::setSavePath(const QString& folder) {
  assign(params_.savePath, folder, &PhotoSettingsViewModel::savePathChanged);
}

void PhotoSettingsViewModel::setEdgeSwitch(bool enable, bool& own, bool& ownParam, bool& other,
                                           bool& otherParam, Signal ownChanged,
                                           Signal otherChanged) {
  if (enable && !CustomCropSelection::isAutomaticMode(params_.cropMode)) enable = false;
  const bool otherTurnsOff = enable && other;
  if (enable == own && !otherTurnsOff) return;
  own = ownParam = enable;
  if (enable) other = otherParam = false;
  emit(this->*ownChanged)();
  if (otherTurnsOff) emit(this->*otherChanged)();
  emit paramsChanged();
}

void PhotoSettingsViewModel::setEdgeRestore(bool enable) {
  setEdgeSwitch(enable, edgeRestore_, params_.edgeRestore, edgeReplace_, params_.edgeReplace,
                &PhotoSettingsViewModel::edgeRestoreChanged,
                &PhotoSettingsViewModel::edgeReplaceChanged);
}

void PhotoSettingsViewModel::setEdgeReplace(bool enable) {
  setEdgeSwitch(enable, edgeReplace_, params_.edgeReplace, edgeRestore_, params_.edgeRestore,
                &PhotoSettingsViewModel::edgeReplaceChanged,
                &PhotoSettingsViewModel::edgeRestoreChanged);
}

void PhotoSettingsViewModel::setParams(const ImageProcessParams& params) {
  params_ = params;
  edgeRestore_ = params.edgeRestore;
  edgeReplace_ = params.edgeReplace;
  emit paramsChanged();
  for (Signal changed :
       {&PhotoSettingsViewModel::cropModeChanged, &PhotoSettingsViewModel::cropRegionChanged,
        &PhotoSettingsViewModel::outputEffectChanged,
        &PhotoSettingsViewModel::watermarkEnabledChanged,
        &PhotoSettingsViewModel::watermarkTextChanged,
        &PhotoSettingsViewModel::watermarkPositionChanged,
        &PhotoSettingsViewModel::watermarkStyleChanged,
        &PhotoSettingsViewModel::watermarkColorChanged,
        &PhotoSettingsViewModel::watermarkFontSizeChanged,
        &PhotoSettingsViewModel::watermarkSemiTransparentChanged,
        &PhotoSettingsViewModel::watermarkFontNameChanged,
        &PhotoSettingsViewModel::watermarkImagePathChanged,
        &PhotoSettingsViewModel::outputFormatChanged, &PhotoSettingsViewModel::jpegQualityChanged,
        &PhotoSettingsViewModel::namingRuleChanged, &PhotoSettingsViewModel::customPrefixChanged,
        &PhotoSettingsViewModel::savePathChanged, &PhotoSettingsViewModel::edgeRestoreChanged,
        &PhotoSettingsViewModel::edgeReplaceChanged}) {
    emit(this->*changed)();
  }
}

void PhotoSettingsViewModel::resetToDefaults() {
  ImageProcessParams defaults;
  defaults.savePath = params_.savePath;
  setParams(defaults);
}

void PhotoSettingsViewModel::browseSavePath() {
  const QString folder = QFileDialog::getExistingDirectory(
      nullptr, tr("选择保存路径"), params_.savePath,
      QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  if (!folder.isEmpty()) setSavePath(folder);
}

void PhotoSettingsViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  const QJsonObject object = config->moduleConfig(kPhotoSettingsName);
  if (object.isEmpty()) {
    // First start: automatic crop of one document, black and white.
    setCropModeValue(1);
    setOutputEffectInt(2);
    return;
  }
  const auto has = [&object](const char* key) { return object.contains(QLatin1String(key)); };
  const auto value = [&object](const char* key) { return object.value(QLatin1String(key)); };
  if (has("crop_mode")) setCropModeInt(value("crop_mode").toInt());
  if (has("output_effect")) setOutputEffectInt(value("output_effect").toInt());
  if (has("output_format")) setOutputFormatInt(value("output_format").toInt());
  if (has("naming_rule")) setNamingRuleInt(value("naming_rule").toInt());
  if (has("name_prefix")) setCustomPrefix(value("name_prefix").toString());
  if (has("save_path")) {
    const QString folder = value("save_path").toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) setSavePath(folder);
  }
  if (has("watermark_enabled")) setWatermarkEnabled(value("watermark_enabled").toBool());
  if (has("watermark_text")) setWatermarkText(value("watermark_text").toString());
  if (has("watermark_position")) setWatermarkPositionInt(value("watermark_position").toInt());
  if (has("watermark_style")) setWatermarkStyleInt(value("watermark_style").toInt());
  // A text QColor cannot read gives an invalid colour, which is kept as well.
  if (has("watermark_color")) setWatermarkColor(QColor(value("watermark_color").toString()));
  if (has("watermark_font_size")) setWatermarkFontSize(value("watermark_font_size").toDouble());
  if (has("watermark_semi_transparent")) {
    setWatermarkSemiTransparent(value("watermark_semi_transparent").toBool());
  }
  if (has("watermark_font_name")) setWatermarkFontName(value("watermark_font_name").toString());
  if (has("watermark_image_path")) {
    setWatermarkImagePath(value("watermark_image_path").toString());
  }
  dropEdgeSwitchesOutsideAutomaticCrop();
}

void PhotoSettingsViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  const WatermarkConfig& watermark = params_.watermark;
  const QJsonObject object{
      {"crop_mode", params_.cropMode},
      {"output_effect", params_.outputEffect},
      {"output_format", params_.outputFormat},
      {"naming_rule", params_.namingRule},
      {"name_prefix", params_.customPrefix},
      {"save_path", params_.savePath},
      {"watermark_enabled", watermark.enabled},
      {"watermark_text", watermark.text},
      {"watermark_position", watermark.position},
      {"watermark_style", watermark.style},
      {"watermark_color", watermark.color.name()},
      {"watermark_font_size", watermark.fontSize},
      {"watermark_semi_transparent", watermark.semiTransparent},
      {"watermark_font_name", watermark.fontName},
      {"watermark_image_path", watermark.imagePath},
  };
  config->setModuleConfig(kPhotoSettingsName, object);
}
