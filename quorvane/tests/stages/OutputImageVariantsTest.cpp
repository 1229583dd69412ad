/*
 * Checks which output image class the builder returns for a given set of parts, and how the layers
 * of a split page are cut out and put together again. A plain image, a foreground split and a
 * split with original background are told apart by dynamic_cast, and the last also counts as a
 * foreground split. Layers taken from one built output are fed to a second builder, as when they
 * are read back from files.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Dpi.h"
#include "imaging/GrayImage.h"
#include "output/OutputImageBuilder.h"

namespace {

using imageproc::BinaryImage;

// A grey 8 x 4 page whose left half is foreground; the right quarter is the background layer.
struct VariantParts {
  QImage image;
  BinaryImage foreground;
  BinaryImage background;

  VariantParts() : image(8, 4, QImage::Format_RGB32), foreground(8, 4), background(8, 4) {
    image.fill(qRgb(100, 120, 140));
    foreground.fill(imageproc::WHITE);
    foreground.fill(QRect(0, 0, 4, 4), imageproc::BLACK);
    background.fill(imageproc::WHITE);
    // Columns 4 and 5 stay white in both masks, which gives the tests a region belonging to
    // neither layer.
    background.fill(QRect(6, 0, 2, 4), imageproc::BLACK);
  }
};

TEST(OutputImageVariantsTest, TheBuilderChoosesTheVariantFromItsParts) {
  const VariantParts parts;
  const auto plain = output::OutputImageBuilder().setImage(parts.image).build();
  EXPECT_TRUE(dynamic_cast<output::OutputImagePlain*>(plain.get()));
  EXPECT_FALSE(dynamic_cast<output::OutputImageWithForeground*>(plain.get()));
  EXPECT_FALSE(plain->isNull());
  // A null image that was set builds a null output, whereas a builder given nothing at all throws,
  // as checked at the end.
  EXPECT_TRUE(output::OutputImageBuilder().setImage(QImage()).build()->isNull());

  // Without a type the mask alone makes no split output.
  const auto untyped = output::OutputImageBuilder()
                           .setImage(parts.image)
                           .setForegroundMask(parts.foreground)
                           .build();
  EXPECT_FALSE(dynamic_cast<output::OutputImageWithForeground*>(untyped.get()));

  output::OutputImageBuilder builder;
  builder.setImage(parts.image)
      .setForegroundMask(parts.foreground)
      .setForegroundType(output::ForegroundType::BlackWhite);
  // build() leaves the parts in the builder, so adding a background mask afterwards and building
  // again turns the same split into the variant with original background.
  const auto split = builder.build();
  EXPECT_TRUE(dynamic_cast<output::OutputImageWithForeground*>(split.get()));
  EXPECT_FALSE(dynamic_cast<output::OutputImageWithOriginalBackground*>(split.get()));
  builder.setBackgroundMask(parts.background);
  EXPECT_TRUE(dynamic_cast<output::OutputImageWithOriginalBackground*>(builder.build().get()));

  try {
    output::OutputImageBuilder().build();
    FAIL() << "an empty builder built";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "OutputImageBuilder::build(): invalid arguments.");
  }
}

TEST(OutputImageVariantsTest, LayersSplitThePageAndRebuildFromTheirFiles) {
  const VariantParts parts;
  const auto built = output::OutputImageBuilder()
                         .setImage(parts.image)
                         .setForegroundMask(parts.foreground)
                         .setForegroundType(output::ForegroundType::BlackWhite)
                         .setBackgroundMask(parts.background)
                         .build();
  auto* layered = dynamic_cast<output::OutputImageWithOriginalBackground*>(built.get());
  ASSERT_TRUE(layered);
  EXPECT_EQ(layered->foregroundImage().format(), QImage::Format_Mono);
  // In this layer foreground pixels turn white, background layer pixels turn black, and the rest
  // keeps the page colour. The three columns read below, 1, 7 and 5, hit one region each.
  const QImage original = layered->originalBackgroundImage();
  EXPECT_EQ(original.pixel(1, 1), qRgb(255, 255, 255));  // foreground
  EXPECT_EQ(original.pixel(7, 1), qRgb(0, 0, 0));        // background layer
  EXPECT_EQ(original.pixel(5, 1), qRgb(100, 120, 140));  // neither
  // The background layer keeps only its own area.
  const QImage background = layered->backgroundImage();
  EXPECT_EQ(background.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(background.pixel(5, 1), qRgb(255, 255, 255));
  EXPECT_EQ(background.pixel(7, 1), qRgb(100, 120, 140));

  // No page image, mask or type is given now: the layer images are enough, and the one-bit
  // foreground marks the output as black and white again.
  const auto rebuilt = output::OutputImageBuilder()
                           .setForegroundImage(layered->foregroundImage())
                           .setBackgroundImage(background)
                           .setOriginalBackgroundImage(original)
                           .build();
  auto* again = dynamic_cast<output::OutputImageWithOriginalBackground*>(rebuilt.get());
  ASSERT_TRUE(again);
  EXPECT_FALSE(rebuilt->isNull());
  EXPECT_EQ(again->originalBackgroundImage(), original);
  EXPECT_EQ(again->foregroundImage().format(), QImage::Format_Mono);

  // A missing layer file rebuilds into a null output, not a failure.
  EXPECT_TRUE(output::OutputImageBuilder()
                  .setForegroundImage(QImage())
                  .setBackgroundImage(background)
                  .build()
                  ->isNull());
}

TEST(OutputImageVariantsTest, ForegroundTypeOfLayerFilesAndResolutionOfTheImages) {
  QImage gray = imageproc::GrayImage(QSize(4, 4)).toQImage();
  gray.fill(128);
  QImage white = gray.copy();
  white.fill(255);
  // The foreground type is derived from the layer's own format: an 8-bit grey layer stays Indexed8
  // and greyscale instead of being reduced to one bit.
  const auto fromGray =
      output::OutputImageBuilder().setForegroundImage(gray).setBackgroundImage(white).build();
  auto* split = dynamic_cast<output::OutputImageWithForeground*>(fromGray.get());
  ASSERT_TRUE(split);
  EXPECT_EQ(split->foregroundImage().format(), QImage::Format_Indexed8);
  EXPECT_TRUE(split->foregroundImage().isGrayscale());

  // split points into the object owned by fromGray, so a resolution set once must show both on the
  // merged image and on a separate layer.
  fromGray->setDpm(DotsPerMeter(Dpi(300, 300)));
  EXPECT_EQ(fromGray->toImage().dotsPerMeterX(), DotsPerMeter(Dpi(300, 300)).horizontal());
  EXPECT_EQ(split->backgroundImage().dotsPerMeterY(), DotsPerMeter(Dpi(300, 300)).vertical());
}

}  // namespace
