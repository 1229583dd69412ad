/*
 * Checks how a named profile becomes the default parameters of the stages, from the built-in
 * profiles and from XML files written by the tests. ApplicationSettings holds the current
 * profile's name, and DefaultParamsRegistry takes it up when it is constructed, so the name is set
 * first. ProfileStore::readProfile is also called directly, to see the status and the values of a
 * single file. Environment and settings outlast a test, which is why the test class puts both
 * back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestApplication.h"
#include "core/ApplicationSettings.h"
#include "core/DefaultParamsRegistry.h"
#include "core/ProfileStore.h"

namespace {

// Profiles in a data folder of the test, the setting restored afterwards.
class ProfilesTest : public ::testing::Test {
 protected:
  // The old value is saved before it is replaced, and the variable is set before profilesDir() is
  // asked, since the folder's path depends on it.
  ProfilesTest() : saved(qgetenv("XDG_DATA_HOME")) {
    testApplication();
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QDir().mkpath(ProfileStore::profilesDir());
  }
  // The settings object is shared by the whole process, so a profile name left behind would reach
  // the next test.
  ~ProfilesTest() override {
    qputenv("XDG_DATA_HOME", saved);
    ApplicationSettings::getInstance().setCurrentProfile("Default");
  }

  // A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
  // return and can be read at once.
  void writeProfile(const QString& fileName, const QString& content) {
    QFile file(QDir(ProfileStore::profilesDir()).filePath(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
  }

  // Wraps the given elements in the frame of a profile file. The version is a parameter so that a
  // test can write one that is refused.
  static QString profile(const QString& version, const QString& params) {
    return "<profile version=\"" + version + "\"><default-params units=\"mm\">" + params +
           "</default-params></profile>";
  }

  // Removes the folder and the profiles in it when the test object goes.
  QTemporaryDir data;
  QByteArray saved;
};

TEST_F(ProfilesTest, TheProfilesFolderIsInTheApplicationsDataFolder) {
  EXPECT_TRUE(ProfileStore::profilesDir().startsWith(data.path() + "/"));
  EXPECT_TRUE(ProfileStore::profilesDir().endsWith("/profiles"));
}

TEST_F(ProfilesTest, SourceLeavesThePageAsItIs) {
  ApplicationSettings::getInstance().setCurrentProfile("Source");
  const DefaultParamsRegistry registry;
  EXPECT_EQ(registry.profileName(), "Source");
  const DefaultParams& params = registry.getParams();
  EXPECT_EQ(params.pageSplit.layoutType, page_split::SINGLE_PAGE_UNCUT);
  // Manual mode with an angle of 0 fixes the page as it lies, where automatic mode would look for
  // an angle.
  EXPECT_EQ(params.deskew.mode, AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(params.deskew.angleDegrees, 0.0);
  EXPECT_FALSE(params.selectContent.contentDetectEnabled);
  EXPECT_EQ(params.pageLayout.hardMargins, Margins(0, 0, 0, 0));
  EXPECT_TRUE(params.pageLayout.alignment.isNull());
  EXPECT_EQ(params.output.colorParams.colorMode, output::ColorParams::ColorOrGray);
  EXPECT_FALSE(params.output.colorParams.colorGrayscaleOptions.fillMargins);
  EXPECT_EQ(params.output.dpi, Dpi(600, 600));
}

TEST_F(ProfilesTest, TheDefaultProfileIsTheBuiltInOne) {
  // No name is set here: the test counts on `Default` being current, which the destructor above
  // restores after each test.
  const DefaultParamsRegistry registry;
  EXPECT_EQ(registry.profileName(), "Default");
  const DefaultParams& params = registry.getParams();
  EXPECT_EQ(params.pageSplit.layoutType, page_split::AUTO_LAYOUT_TYPE);
  EXPECT_EQ(params.pageLayout.hardMargins, Margins(10, 5, 10, 5));
  EXPECT_EQ(params.selectContent.pageRectSize, QSizeF(210, 297));
  EXPECT_EQ(params.output.colorParams.colorMode, output::ColorParams::BlackWhite);
  EXPECT_EQ(params.output.depthPerception.value(), 2.0);
  EXPECT_EQ(params.output.despeckleLevel, 1.0);
  EXPECT_EQ(params.units, MILLIMETRES);
}

TEST_F(ProfilesTest, AStpFileIsReadBeforeAnXmlFileOfTheSameName) {
  // The two files ask for different layouts, so the layout read tells which file was used.
  writeProfile("Book.stp", profile("3",
                                   "<page-split-params layoutType=\"two-pages\"/>"
                                   "<deskew-params deskewAngleDeg=\"1.5\" mode=\"manual\"/>"));
  writeProfile("Book.xml", profile("3", "<page-split-params layoutType=\"single-cut\"/>"));
  ApplicationSettings::getInstance().setCurrentProfile("Book");
  const DefaultParamsRegistry registry;
  EXPECT_EQ(registry.profileName(), "Book");
  EXPECT_EQ(registry.getParams().pageSplit.layoutType, page_split::TWO_PAGES);
  EXPECT_EQ(registry.getParams().deskew.angleDegrees, 1.5);
  EXPECT_EQ(registry.getParams().deskew.mode, AutoManualMode::MODE_MANUAL);

  // With the .stp file gone, the same name finds the .xml file, whose `single-cut` reads as
  // PAGE_PLUS_OFFCUT.
  QFile::remove(QDir(ProfileStore::profilesDir()).filePath("Book.stp"));
  EXPECT_EQ(ProfileStore::readProfile("Book")->pageSplit.layoutType, page_split::PAGE_PLUS_OFFCUT);
}

TEST_F(ProfilesTest, AProfileThatCannotBeUsedFallsBackToDefaultForGood) {
  struct Case {
    QString name;
    QString content;
    ProfileStore::ReadStatus status;
  };
  // A file whose XML breaks off gets the same status as a missing one. A missing version counts as
  // a wrong one, just like version 2.
  const std::vector<Case> cases = {
      {"Old", profile("2", ""), ProfileStore::WrongVersion},
      {"Unversioned", "<profile><default-params/></profile>", ProfileStore::WrongVersion},
      {"Broken", "<profile version=\"3\"><default-params>", ProfileStore::NoFile},
      {"Missing", QString(), ProfileStore::NoFile},
  };
  for (const Case& c : cases) {
    // A null content means that no file is written at all, which is the missing case.
    if (!c.content.isNull()) writeProfile(c.name + ".xml", c.content);
    // Starts as the one value no case expects, so readProfile has to set it.
    ProfileStore::ReadStatus status = ProfileStore::Read;
    EXPECT_FALSE(ProfileStore::readProfile(c.name, &status)) << c.name.toStdString();
    EXPECT_EQ(status, c.status) << c.name.toStdString();

    ApplicationSettings::getInstance().setCurrentProfile(c.name);
    const DefaultParamsRegistry registry;
    EXPECT_EQ(registry.profileName(), "Default");
    EXPECT_EQ(registry.getParams().pageLayout.hardMargins, Margins(10, 5, 10, 5));
    // Constructing the registry has changed the stored name as well, so the fallback holds for
    // whoever reads the settings next.
    EXPECT_EQ(ApplicationSettings::getInstance().getCurrentProfile(), "Default");
  }
}

TEST_F(ProfilesTest, WhatAFileLeavesOutReadsAsEmptyNotAsTheDefault) {
  writeProfile("Sparse.xml", profile("3",
                                     "<deskew-params mode=\"disabled\"/>"
                                     "<select-content-params contentDetectEnabled=\"1\">"
                                     "<pageRectSize width=\"148\" height=\"210\"/>"
                                     "</select-content-params>"));
  // Starts as a failure, so that success has to be written by the call.
  ProfileStore::ReadStatus status = ProfileStore::NoFile;
  const std::optional<DefaultParams> params = ProfileStore::readProfile("Sparse", &status);
  ASSERT_TRUE(params);
  EXPECT_EQ(status, ProfileStore::Read);
  // The file says `disabled`, yet the deskew mode reads as automatic.
  EXPECT_EQ(params->deskew.mode, AutoManualMode::MODE_AUTO);
  EXPECT_EQ(params->selectContent.pageRectSize, QSizeF(148, 210));
  EXPECT_TRUE(params->selectContent.contentDetectEnabled);
  EXPECT_EQ(params->selectContent.pageDetectMode, AutoManualMode::MODE_AUTO);
  // The built-in profile has 10, 5, 10, 5 here. A sparse file is not filled up from it: margins,
  // resolution and despeckling come out as 0, but depth perception as 1.
  EXPECT_EQ(params->pageLayout.hardMargins, Margins(0, 0, 0, 0));
  EXPECT_EQ(params->output.dpi, Dpi(0, 0));
  EXPECT_EQ(params->output.despeckleLevel, 0.0);
  EXPECT_EQ(params->output.depthPerception.value(), 1.0);
  EXPECT_EQ(params->pageSplit.layoutType, page_split::AUTO_LAYOUT_TYPE);
}

TEST_F(ProfilesTest, AFullProfileFileIsReadEverywhere) {
  writeProfile(
      "Full.stp",
      profile(
          "3",
          "<fix-orientation-params><imageRotation degrees=\"90\"/></fix-orientation-params>"
          "<page-layout-params autoMargins=\"1\"><hardMargins left=\"1\" top=\"2\" right=\"3\" "
          "bottom=\"4\"/><alignment vert=\"top\" hor=\"right\" null=\"0\"/></page-layout-params>"
          "<output-params depthPerception=\"2.5\" despeckleLevel=\"3\"><dpi horizontal=\"300\" "
          "vertical=\"400\"/><colorParams colorMode=\"mixed\"/><splittingOptions "
          "splitOutput=\"1\"/>"
          "<pictureShapeOptions pictureShape=\"rectangular\" sensitivity=\"50\"/>"
          "<dewarpingOptions mode=\"marginal\"/></output-params>"));
  // The status argument may be left out when only the parameters matter.
  const std::optional<DefaultParams> params = ProfileStore::readProfile("Full");
  ASSERT_TRUE(params);
  EXPECT_EQ(params->fixOrientation.imageRotation.toDegrees(), 90);
  // The order is left, top, right, bottom, and four different numbers would show any two of them
  // swapped.
  EXPECT_EQ(params->pageLayout.hardMargins, Margins(1, 2, 3, 4));
  EXPECT_EQ(params->pageLayout.alignment,
            page_layout::Alignment(page_layout::Alignment::TOP, page_layout::Alignment::RIGHT));
  EXPECT_TRUE(params->pageLayout.autoMargins);
  // Different values for the two directions show that neither is copied from the other.
  EXPECT_EQ(params->output.dpi, Dpi(300, 400));
  EXPECT_EQ(params->output.colorParams.colorMode, output::ColorParams::Mixed);
  EXPECT_TRUE(params->output.splittingOptions.splitOutput);
  EXPECT_EQ(params->output.pictureShapeOptions.pictureShape,
            output::PictureShapeOptions::Rectangular);
  EXPECT_EQ(params->output.pictureShapeOptions.sensitivity, 50);
  EXPECT_EQ(params->output.depthPerception.value(), 2.5);
  EXPECT_EQ(params->output.despeckleLevel, 3.0);
  EXPECT_EQ(params->output.dewarpingOptions.dewarpingMode(), output::DewarpingOptions::Marginal);
  // The file does not mention this option, and left out it reads as true.
  EXPECT_TRUE(params->output.dewarpingOptions.needPostDeskew());
}

}  // namespace
