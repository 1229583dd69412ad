/*
 * Checks the photo settings model: defaults, clamping, the rules between crop mode and edge
 * switches, and the round trip through the configuration service. A log connected to the whole
 * signal table records names in emission order, which shows that a changed setting is announced
 * first and the combined params signal after it, while a reset starts with params. Each test gets
 * a new configuration and a new model from the fixture, so the first-start test finds nothing
 * stored under "Photo".
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "services/ConfigService.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"

namespace {

using SettingsSignal = void (PhotoSettingsViewModel::*)();

// Every signal of the settings view model, by name, in declaration order.
const std::vector<std::pair<const char*, SettingsSignal>>& settingsSignals() {
  using M = PhotoSettingsViewModel;
  // The order of this table matters: the reset test builds its expected sequence from it. A signal
  // added to the model needs its entry here, or the logs miss it. The table is built once, on the
  // first call.
  static const std::vector<std::pair<const char*, SettingsSignal>> all{
      {"edgeRestore", &M::edgeRestoreChanged},
      {"edgeReplace", &M::edgeReplaceChanged},
      {"cropMode", &M::cropModeChanged},
      {"cropRegion", &M::cropRegionChanged},
      {"outputEffect", &M::outputEffectChanged},
      {"watermarkEnabled", &M::watermarkEnabledChanged},
      {"watermarkText", &M::watermarkTextChanged},
      {"watermarkPosition", &M::watermarkPositionChanged},
      {"watermarkStyle", &M::watermarkStyleChanged},
      {"watermarkColor", &M::watermarkColorChanged},
      {"watermarkFontSize", &M::watermarkFontSizeChanged},
      {"watermarkSemiTransparent", &M::watermarkSemiTransparentChanged},
      {"watermarkFontName", &M::watermarkFontNameChanged},
      {"watermarkImagePath", &M::watermarkImagePathChanged},
      {"outputFormat", &M::outputFormatChanged},
      {"jpegQuality", &M::jpegQualityChanged},
      {"namingRule", &M::namingRuleChanged},
      {"customPrefix", &M::customPrefixChanged},
      {"savePath", &M::savePathChanged},
      {"params", &M::paramsChanged},
  };
  return all;
}

struct SettingsLog {
  explicit SettingsLog(PhotoSettingsViewModel& model) {
    for (const auto& [name, signal] : settingsSignals()) {
      // The name is copied into a QString owned by the lambda, so the handler does not refer to
      // the loop's bindings.
      QObject::connect(&model, signal, &context, [this, name = QString(name)] { names << name; });
    }
  }
  // Serves as receiver for the connections, which end when the log is destroyed. The fixture's
  // model outlives a log local to a test and may then emit without reaching a dead object.
  QObject context;
  QStringList names;
};

struct PhotoSettingsTest : ::testing::Test {
  ConfigService config;
  PhotoSettingsViewModel model;
};

TEST_F(PhotoSettingsTest, AFirstStartCropsOneDocumentInBlackAndWhite) {
  const QString folder = model.savePath();
  EXPECT_TRUE(folder.endsWith("/Capture/Photograph")) << folder.toStdString();
  SettingsLog log(model);
  // With nothing stored, loading switches to crop mode 1 and effect 2. Each change gives its own
  // signal followed by params, and the settings that keep their defaults stay silent.
  model.loadConfig(&config);
  EXPECT_EQ(model.cropMode(), 1);
  EXPECT_EQ(model.outputEffect(), 2);
  EXPECT_EQ(log.names, (QStringList{"cropMode", "params", "outputEffect", "params"}));
  EXPECT_EQ(model.outputFormat(), 0);
  EXPECT_EQ(model.jpegQuality(), 95);
  EXPECT_EQ(model.customPrefix(), "IMG");
  EXPECT_EQ(model.savePath(), folder);
  EXPECT_EQ(model.watermarkPosition(), 9);
  EXPECT_DOUBLE_EQ(model.watermarkFontSize(), 24.0);
}

TEST_F(PhotoSettingsTest, StoredValuesAreReadOnlyWhenPresentAndClampedOrCheckedWhereTheyMustBe) {
  QTemporaryDir gone;
  const QString goneFolder = gone.path();
  // The path is read before the directory is deleted, which gives a well-formed path to a folder
  // that no longer exists. Loading must then keep the folder the model already had.
  gone.remove();
  // Stored values are treated differently: the size 300 is clamped to 200, the unreadable colour
  // arrives as an invalid QColor, and the format 42 is taken as it stands. Crop mode and effect
  // have no key and stay 0, because a stored object, however incomplete, rules out the first-start
  // values.
  config.setModuleConfig("Photo", QJsonObject{{"save_path", goneFolder},
                                              {"watermark_font_size", 300},
                                              {"watermark_color", "not a colour"},
                                              {"output_format", 42}});
  const QString folder = model.savePath();
  model.loadConfig(&config);
  EXPECT_EQ(model.cropMode(), 0);  // not a first start
  EXPECT_EQ(model.outputEffect(), 0);
  EXPECT_EQ(model.savePath(), folder);
  EXPECT_DOUBLE_EQ(model.watermarkFontSize(), 200.0);
  EXPECT_FALSE(model.watermarkColor().isValid());
  EXPECT_EQ(model.outputFormat(), 42);

  // The lower bound of the font size is 8, so a stored 2 becomes 8.
  config.setModuleConfig("Photo", QJsonObject{{"watermark_font_size", 2}});
  model.loadConfig(&config);
  EXPECT_DOUBLE_EQ(model.watermarkFontSize(), 8.0);
}

TEST_F(PhotoSettingsTest, FontSizesAndQualitiesAreClampedAndTinyChangesAreNone) {
  SettingsLog log(model);
  // A relative difference of 1e-14 counts as no change, so rounding noise does not trigger
  // signals.
  model.setWatermarkFontSize(24.0 * (1 + 1e-14));
  EXPECT_TRUE(log.names.isEmpty());
  model.setWatermarkFontSize(1000);
  EXPECT_DOUBLE_EQ(model.watermarkFontSize(), 200.0);
  // Quality is held between 1 and 100. Both calls really change the value, from 95 to 1 and from 1
  // to 100, so each is announced.
  model.setJpegQuality(0);
  EXPECT_EQ(model.jpegQuality(), 1);
  model.setJpegQuality(150);
  EXPECT_EQ(model.jpegQuality(), 100);
  EXPECT_EQ(log.names, (QStringList{"watermarkFontSize", "params", "jpegQuality", "params",
                                    "jpegQuality", "params"}));
  log.names.clear();
  model.setCropRegion(QPolygonF());  // always announced
  // The text is already empty, so this setter stays silent, unlike the crop region, which is
  // announced even when an empty region replaces an empty one.
  model.setWatermarkText(QString());
  EXPECT_EQ(log.names, (QStringList{"cropRegion", "params"}));
}

TEST_F(PhotoSettingsTest, TheEdgeSwitchesExcludeEachOtherAndNeedAnAutomaticCrop) {
  SettingsLog log(model);
  // In crop mode 0 the request is refused without a signal, so a caller has to read the switch
  // back to learn the result.
  model.setEdgeRestore(true);  // crop mode 0
  EXPECT_FALSE(model.edgeRestore());
  EXPECT_TRUE(log.names.isEmpty());

  model.setCropModeInt(1);
  model.setEdgeReplace(true);
  log.names.clear();
  // Turning restore on turns replace off. Both switches are announced before one shared params
  // signal, so a listener to params sees the pair already consistent.
  model.setEdgeRestore(true);
  EXPECT_TRUE(model.edgeRestore());
  EXPECT_FALSE(model.edgeReplace());
  EXPECT_TRUE(model.params().edgeRestore);
  EXPECT_FALSE(model.params().edgeReplace);
  EXPECT_EQ(log.names, (QStringList{"edgeRestore", "edgeReplace", "params"}));

  model.setCropMode(CropMode(3));  // the plain setter leaves the switches alone
  EXPECT_TRUE(model.edgeRestore());
  model.setCropModeInt(1);
  log.names.clear();
  // The Int setter also clears a switch the new mode does not allow. That happens after the mode
  // change has been announced, hence the second params signal.
  model.setCropModeInt(3);
  EXPECT_FALSE(model.edgeRestore());
  EXPECT_FALSE(model.params().edgeRestore);
  EXPECT_EQ(log.names, (QStringList{"cropMode", "params", "edgeRestore", "params"}));
}

TEST_F(PhotoSettingsTest, ResetKeepsTheFolderAndAnnouncesEverySetting) {
  model.setSavePath("/chosen/folder");
  model.setJpegQuality(60);
  model.setCropModeInt(2);
  model.setEdgeReplace(true);
  model.setWatermarkText("x");
  SettingsLog log(model);
  // The folder survives a reset, yet savePath is still announced, as are settings that already had
  // their default value.
  model.resetToDefaults();
  EXPECT_EQ(model.savePath(), "/chosen/folder");
  EXPECT_EQ(model.jpegQuality(), 95);
  EXPECT_EQ(model.cropMode(), 0);
  EXPECT_FALSE(model.edgeReplace());
  EXPECT_TRUE(model.watermarkText().isEmpty());
  // The expected order is params, then the table without the two edge switches, then those two: 1
  // + 17 + 2 = 20 signals.
  QStringList expected{"params"};
  for (const auto& [name, signal] : settingsSignals()) {
    if (QString(name) != "params" && QString(name) != "edgeRestore" &&
        QString(name) != "edgeReplace")
      expected << name;
  }
  expected << "edgeRestore"
           << "edgeReplace";
  EXPECT_EQ(log.names, expected);
  EXPECT_EQ(log.names.size(), 20);
}

TEST_F(PhotoSettingsTest, SavingThenLoadingCarriesTheFifteenStoredValues) {
  QTemporaryDir folder;
  model.setCropModeInt(2);
  model.setOutputEffectInt(3);
  model.setOutputFormatInt(1);
  model.setNamingRuleInt(1);
  model.setCustomPrefix("scan");
  // This has to be an existing folder, since loading ignores a stored path that is gone.
  model.setSavePath(folder.path());
  model.setWatermarkEnabled(true);
  model.setWatermarkText("Folivox %y");
  model.setWatermarkPositionInt(5);
  model.setWatermarkStyleInt(2);
  model.setWatermarkColor(QColor(10, 20, 30));
  model.setWatermarkFontSize(40);
  model.setWatermarkSemiTransparent(true);
  model.setWatermarkFontName("DejaVu Sans");
  model.setWatermarkImagePath("/logo.png");
  model.setJpegQuality(50);
  model.setEdgeRestore(true);
  model.setCropRegion(QPolygonF(QVector<QPointF>{{1, 2}, {3, 4}, {5, 6}}));
  model.saveConfig(&config);
  // Six general values (crop mode, effect, format, naming rule, prefix, folder) and nine watermark
  // values make fifteen.
  EXPECT_EQ(config.moduleConfig("Photo").size(), 15);
  // The colour is stored as hexadecimal text: 10, 20, 30 becomes 0a, 14, 1e.
  EXPECT_EQ(config.moduleConfig("Photo").value("watermark_color").toString(), "#0a141e");

  // A second model starts from defaults, so a value that matches must have come through the
  // configuration. This is why the values set above differ from known defaults, such as position 5
  // against 9 or size 40 against 24.
  PhotoSettingsViewModel fresh;
  fresh.loadConfig(&config);
  const ImageProcessParams a = model.params();
  const ImageProcessParams b = fresh.params();
  EXPECT_EQ(b.cropMode, a.cropMode);
  EXPECT_EQ(b.outputEffect, a.outputEffect);
  EXPECT_EQ(b.outputFormat, a.outputFormat);
  EXPECT_EQ(b.namingRule, a.namingRule);
  EXPECT_EQ(b.customPrefix, a.customPrefix);
  EXPECT_EQ(b.savePath, a.savePath);
  EXPECT_EQ(b.watermark.enabled, a.watermark.enabled);
  EXPECT_EQ(b.watermark.text, a.watermark.text);
  EXPECT_EQ(b.watermark.position, a.watermark.position);
  EXPECT_EQ(b.watermark.style, a.watermark.style);
  EXPECT_EQ(b.watermark.color, a.watermark.color);
  EXPECT_DOUBLE_EQ(b.watermark.fontSize, a.watermark.fontSize);
  EXPECT_EQ(b.watermark.semiTransparent, a.watermark.semiTransparent);
  EXPECT_EQ(b.watermark.fontName, a.watermark.fontName);
  EXPECT_EQ(b.watermark.imagePath, a.watermark.imagePath);
  // Not stored: the quality, the crop region and the edge switches.
  EXPECT_EQ(fresh.jpegQuality(), 95);
  // The source model had a region of three points and the restore switch on, so these checks prove
  // that neither is carried over.
  EXPECT_TRUE(fresh.cropRegion().isEmpty());
  EXPECT_FALSE(fresh.edgeRestore());
}

}  // namespace
