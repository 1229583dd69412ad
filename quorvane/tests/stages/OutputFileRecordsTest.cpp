/*
 * Checks the records by which a rendered output can be compared with current settings.
 * OutputFileParams describes a file by size and time, OutputImageParams holds the inputs of a
 * rendering, and OutputParams joins both with the zones in one XML element. The matching tests
 * start from a common set of inputs, change one or a few of them and ask whether matches()
 * notices. RenderFlags is tested separately, as the step that turns colour and splitting options
 * into plain switches.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/ImageTransformation.h"
#include "output/OutputParams.h"
#include "output/RenderFlags.h"

namespace {

// The document is shared by all calls and replaced by the next one, so an element must be used up
// first. The tests do that by building the record from it in the same statement.
QDomElement fileRecordElement(const QString& xml) {
  static QDomDocument doc;  // keeps the returned elements alive
  doc.setContent(xml);
  return doc.documentElement();
}

// The inputs of one rendering; each case changes one of them.
struct FileRecordInputs {
  ImageTransformation xform{QRectF(0, 0, 1000, 1400), Dpi(300, 300)};
  output::ColorParams color;
  output::SplittingOptions splitting;
  output::DewarpingOptions dewarping;
  dewarping::DistortionModel model;
  output::DepthPerception depth;
  double despeckle = 1.0;

  // Builds a new record from the current field values. A test can therefore copy the struct,
  // change a field and compare the two results without one affecting the other.
  output::OutputImageParams params() const {
    return output::OutputImageParams(QSize(1000, 1400), QRect(50, 60, 900, 1200), xform,
                                     Dpi(300, 300), color, splitting, dewarping, model, depth,
                                     despeckle, output::PictureShapeOptions(),
                                     output::ProcessingParams(), true);
  }
};

// The top curve is fixed and the bottom one is level at the given height, so models made with 1300
// and 1200 differ in the bottom curve alone.
dewarping::DistortionModel fileRecordModel(double bottom) {
  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(std::vector<QPointF>{{100, 100}, {900, 110}}));
  model.setBottomCurve(dewarping::Curve(std::vector<QPointF>{{100, bottom}, {900, bottom}}));
  return model;
}

TEST(OutputFileRecordsTest, FileRecordsMatchBySizeAndAMissingFileNeverMatches) {
  const output::OutputFileParams missing(QFileInfo("/no/such/file.tif"));
  EXPECT_FALSE(missing.isValid());
  EXPECT_EQ(missing.size(), -1);
  EXPECT_EQ(missing.mtime(), 0);
  // A missing file does not even match itself. Otherwise two records of absent files would look
  // like an unchanged output.
  EXPECT_FALSE(missing.matches(missing));
  QDomDocument doc;
  // An invalid record gives a null element, so nothing is stored for it.
  EXPECT_TRUE(missing.toXml(doc, "file").isNull());
  EXPECT_FALSE(output::OutputFileParams(fileRecordElement("<file/>")).isValid());

  // The size alone decides. The times 100 and 999 are ignored when the sizes agree, while 1234
  // against 1235 is a mismatch in spite of equal times. The time is still written out.
  const output::OutputFileParams a(fileRecordElement("<file size='1234' mtime='100'/>"));
  const output::OutputFileParams b(fileRecordElement("<file size='1234' mtime='999'/>"));
  const output::OutputFileParams c(fileRecordElement("<file size='1235' mtime='100'/>"));
  EXPECT_TRUE(a.matches(b));
  EXPECT_FALSE(a.matches(c));
  const QDomElement written = a.toXml(doc, "file");
  EXPECT_EQ(written.attribute("size"), "1234");
  EXPECT_EQ(written.attribute("mtime"), "100");

  QTemporaryDir dir;
  QFile file(dir.filePath("out.tif"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  // Closing flushes the five bytes to disk. The QFileInfo is created afterwards, so it sees the
  // final size.
  file.close();
  const output::OutputFileParams existing{QFileInfo(file.fileName())};
  EXPECT_EQ(existing.size(), 5);
  EXPECT_GT(existing.mtime(), 0);
}

TEST(OutputFileRecordsTest, ImageParamsMatchOnlyWhatTheirColourModeRendersBy) {
  const FileRecordInputs base;
  ASSERT_TRUE(base.params().matches(base.params()));

  // The stored coefficient m12 moved: by less than 0.0001 it still matches.
  const auto withM12 = [&](double offset) {
    QDomDocument doc;
    doc.appendChild(base.params().toXml(doc, "image"));
    QDomElement m12 = doc.documentElement().namedItem("partial-xform").namedItem("m12").toElement();
    // The value is printed with 16 digits so that the text form does not blur the small offsets
    // being tested.
    const double value = m12.text().toDouble() + offset;
    m12.firstChild().setNodeValue(QString::number(value, 'g', 16));
    return output::OutputImageParams(doc.documentElement());
  };
  // The zero offset is the control: it shows that writing, editing and reading alone do not spoil
  // the match.
  EXPECT_TRUE(withM12(0).matches(base.params()));
  EXPECT_TRUE(withM12(0.00009).matches(base.params()));
  EXPECT_FALSE(withM12(0.00011).matches(base.params()));

  // Whether an input counts depends on the colour mode. The despeckle level matters in the modes
  // with a black-and-white part, and splitting matters in Mixed only.
  const struct {
    output::ColorParams::ColorMode mode;
    bool despeckleCounts;
    bool splittingCounts;
  } modes[] = {{output::ColorParams::BlackWhite, true, false},
               {output::ColorParams::ColorOrGray, false, false},
               {output::ColorParams::Mixed, true, true}};
  for (const auto& c : modes) {
    FileRecordInputs stored = base;
    stored.color.colorMode = c.mode;
    FileRecordInputs despeckled = stored;
    despeckled.despeckle = 2.0;
    EXPECT_EQ(stored.params().matches(despeckled.params()), !c.despeckleCounts) << c.mode;
    FileRecordInputs split = stored;
    split.splitting.splitOutput = true;
    EXPECT_EQ(stored.params().matches(split.params()), !c.splittingCounts) << c.mode;
    FileRecordInputs posterized = stored;
    // The posterization level is compared in all three modes, even though the enabled flag is left
    // alone here.
    posterized.color.colorGrayscaleOptions.posterizationOptions.level = 8;
    EXPECT_FALSE(stored.params().matches(posterized.params())) << c.mode;
  }
}

TEST(OutputFileRecordsTest, TheModelAndDepthCountOnlyWhenDewarping) {
  FileRecordInputs off;
  off.model = fileRecordModel(1300);
  FileRecordInputs offOther = off;
  offOther.model = fileRecordModel(1200);
  // Both the model and the depth differ from the first record, and the records still match because
  // the default options do not dewarp.
  offOther.depth = output::DepthPerception(3.0);
  EXPECT_TRUE(off.params().matches(offOther.params()));

  FileRecordInputs automatic = off;
  automatic.dewarping = output::DewarpingOptions(output::DewarpingOptions::Auto, true);
  FileRecordInputs automaticOther = offOther;
  // The dewarping options are made equal, so the mismatch can only come from the model or the
  // depth.
  automaticOther.dewarping = automatic.dewarping;
  EXPECT_FALSE(automatic.params().matches(automaticOther.params()));
  FileRecordInputs angled = automatic;
  // The post-deskew angle is not part of the comparison, so a change from it alone keeps the
  // match.
  angled.dewarping.setPostDeskewAngle(2.0);
  EXPECT_TRUE(automatic.params().matches(angled.params()));
}

TEST(OutputFileRecordsTest, OutputParamsComeBackFromTheirXml) {
  FileRecordInputs inputs;
  inputs.model = fileRecordModel(1300);
  inputs.color.colorMode = output::ColorParams::Mixed;
  const output::OutputFileParams file(fileRecordElement("<f size='77' mtime='5'/>"));
  const output::OutputFileParams none;
  ZoneSet zones;
  zones.add(Zone(ZoneSpline(QPolygonF(QRectF(1, 2, 30, 40)))));
  const output::OutputParams record(inputs.params(), file, file, none, none, none, none, none,
                                    zones, ZoneSet());
  QDomDocument doc;
  doc.appendChild(record.toXml(doc, "output-params"));
  // The foreground file record is invalid, so its element is left out; when read back, the absent
  // element becomes an invalid record again.
  EXPECT_TRUE(doc.documentElement().namedItem("foreground_file").isNull());
  QDomDocument reparsed;
  // The record goes through text and a second document, so anything that would be lost in the
  // saved form is lost here too.
  ASSERT_TRUE(reparsed.setContent(doc.toString()));
  const output::OutputParams read(reparsed.documentElement());
  EXPECT_TRUE(read.outputImageParams().matches(record.outputImageParams()));
  EXPECT_TRUE(read.outputFileParams().matches(file));
  EXPECT_FALSE(read.foregroundFileParams().isValid());
  // One kind of zone is filled and the other empty, so mixing up the two sets would be noticed.
  EXPECT_EQ(read.pictureZones().size(), 1u);
  EXPECT_TRUE(read.fillZones().empty());
  EXPECT_EQ(read.outputImageParams().cropArea(), record.outputImageParams().cropArea());
}

TEST(OutputFileRecordsTest, RenderFlagsFollowTheColourAndSplittingOptions) {
  output::ColorParams mixed;
  mixed.colorMode = output::ColorParams::Mixed;
  mixed.colorGrayscaleOptions.normalizeIlluminationColor = true;
  mixed.blackWhiteOptions.colorSegmenterOptions.enabled = true;
  output::SplittingOptions colourSplit;
  colourSplit.splitOutput = true;
  colourSplit.splittingMode = output::SplittingOptions::Color;
  colourSplit.originalBackground = true;
  // Splitting off the colour layer means nothing is binarized. Switches that depend on binarizing
  // then stay off although the options ask for them, such as the original background and colour
  // segmentation. Normalizing the illumination does not depend on it and stays on.
  const output::RenderFlags split(mixed, colourSplit);
  EXPECT_TRUE(split.mixedOutput());
  EXPECT_TRUE(split.splitOutput());
  EXPECT_FALSE(split.binarize());
  EXPECT_FALSE(split.originalBackground());
  EXPECT_FALSE(split.smoothGray());
  EXPECT_FALSE(split.smoothEdges());
  EXPECT_FALSE(split.segmentColors());
  EXPECT_TRUE(split.normalizeIllumination());

  output::SplittingOptions bwSplit = colourSplit;
  // Only the splitting mode changes from the case above. Binarizing comes back, and with it the
  // original background and colour segmentation.
  bwSplit.splittingMode = output::SplittingOptions::BlackWhite;
  const output::RenderFlags original(mixed, bwSplit);
  EXPECT_TRUE(original.binarize());
  EXPECT_TRUE(original.originalBackground());
  EXPECT_TRUE(original.segmentColors());

  output::ColorParams bw;
  // Posterization is enabled in the options but the flag stays off, because this colour mode
  // renders without colour output.
  bw.colorGrayscaleOptions.posterizationOptions.enabled = true;
  const output::RenderFlags plain(bw, output::SplittingOptions());
  EXPECT_TRUE(plain.binarize());
  EXPECT_FALSE(plain.posterize());
  EXPECT_FALSE(plain.mixedOutput());
  EXPECT_TRUE(plain.fillMargins());
  EXPECT_TRUE(plain.fillOffcut());
}

}  // namespace
