/*
 * Checks how an update manifest is parsed, how versions compare, and which signal a whole check
 * ends with. The parsing tests change one valid manifest and pass its bytes straight to the
 * parser. The server tests serve such a manifest from a local HTTP server, point the checker at it
 * through an environment variable and count the three outcome signals with spies. Those spies keep
 * counting through a test, so later expectations build on earlier checks.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <cctype>
#include <string>

#include "LoopbackHttpServer.h"
#include "services/update/UpdateChecker.h"

namespace {

using Quendal::UpdateChecker;
using Quendal::UpdateInfo;

// The base that the cases alter one field at a time, so a refusal can be traced to that field. It
// offers 4.2.0, which makes 4.1.0 the outdated version in the tests. Some sizes are strings and
// some are numbers, because the parser has to read both.
QJsonObject validManifest() {
  return QJsonObject{
      {"manifest_version", 1},
      {"product", "Folivox"},
      {"platform", Quendal::platformId()},
      {"latest_version", "4.2.0"},
      {"release_date", "2026-12-01"},
      {"full",
       QJsonObject{
           {"url", "http://h/full"}, {"size", "123"}, {"sha256", "ab"}, {"ed25519_sig", "cd"}}},
      {"deltas",
       QJsonArray{QJsonObject{{"from", "4.1.0"}, {"patch_size", 7}}, QJsonValue("not an object")}},
      {"file_list_by_version", QJsonObject{{"4.1.0", "http://h/list"}}},
      {"archive_sha256_by_version", QJsonObject{{"4.2.0", QString(64, 'a')}}},
      {"archive_size_by_version", QJsonObject{{"4.2.0", "20480"}}}};
}

QByteArray bytesOf(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

struct ManifestCase {
  const char* name;
  friend void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }
  // Edits a fresh copy of the valid manifest, so no case sees another's change.
  void (*change)(QJsonObject&);
  bool accepted;
};

class ManifestTest : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestTest, AcceptsOnlyThisProductAndPlatform) {
  QJsonObject manifest = validManifest();
  GetParam().change(manifest);
  const UpdateInfo info = UpdateChecker::parseManifest(bytesOf(manifest), "4.1.0");
  // parseManifest reports a refusal through its result: an empty latestVersion means that the
  // manifest was not accepted.
  EXPECT_EQ(!info.latestVersion.isEmpty(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, ManifestTest,
    ::testing::Values(
        ManifestCase{"Valid", [](QJsonObject&) {}, true},
        ManifestCase{"Version2", [](QJsonObject& m) { m["manifest_version"] = 2; }, false},
        ManifestCase{"VersionAsText", [](QJsonObject& m) { m["manifest_version"] = "1"; }, false},
        ManifestCase{"ProductInOtherCase", [](QJsonObject& m) { m["product"] = "folivox"; }, false},
        ManifestCase{"OtherPlatform", [](QJsonObject& m) { m["platform"] = "windows-x64"; }, false},
        ManifestCase{"NoLatestVersion", [](QJsonObject& m) { m.remove("latest_version"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Manifest, ReadsItsFields) {
  const UpdateInfo info = UpdateChecker::parseManifest(bytesOf(validManifest()), "4.1.0");
  EXPECT_EQ(info.fullSize, 123);  // a numeric string
  EXPECT_EQ(info.fullSignature, "cd");
  // The second entry is not an object. It still takes its place in the list, as a delta with an
  // empty from.
  ASSERT_EQ(info.deltas.size(), 2);
  EXPECT_EQ(info.deltas[0].patchSize, 7);
  EXPECT_TRUE(info.deltas[1].from.isEmpty());
  EXPECT_EQ(info.fileListByVersion.value("4.1.0"), "http://h/list");
  EXPECT_EQ(info.archiveSizeByVersion.value("4.2.0"), 20480);
  EXPECT_FALSE(info.mandatory);
  // Valid JSON whose top level is an array is refused like any other foreign manifest.
  EXPECT_TRUE(UpdateChecker::parseManifest("[1, 2]", "4.1.0").latestVersion.isEmpty());
}

// A manifest's number may be any JSON number: one that no 64-bit size holds is no size.
TEST(Manifest, ASizeBeyondSixtyFourBitsIsNone) {
  // The last value is 2^63, one more than the largest signed 64-bit number. Converting a double
  // outside that range to an integer is undefined in C++, so the range has to be checked before
  // the conversion.
  for (const double size : {1e83, -1e83, 9223372036854775808.0}) {
    SCOPED_TRACE(size);
    QJsonObject manifest = validManifest();
    manifest["full"] = QJsonObject{{"url", "http://h/full"}, {"size", size}};
    manifest["archive_size_by_version"] = QJsonObject{{"4.2.0", size}};
    const UpdateInfo info = UpdateChecker::parseManifest(bytesOf(manifest), "4.1.0");
    EXPECT_EQ(info.fullSize, 0);
    // The unusable size has become 0, which counts as a missing size, so such an update is refused
    // and not offered with a wrong length.
    EXPECT_EQ(UpdateChecker::missingArchiveFacts(info),
              "Invalid manifest: no archive size for version 4.2.0");
  }
}

TEST(Manifest, MinimumVersionMakesTheUpdateMandatory) {
  QJsonObject manifest = validManifest();
  manifest["min_supported_version"] = "4.2";
  // 4.1.0 lies below the minimum 4.2. The installed 4.2.0 in the next line equals it, as missing
  // parts count as zero, and so may stay.
  EXPECT_TRUE(UpdateChecker::parseManifest(bytesOf(manifest), "4.1.0").mandatory);
  EXPECT_FALSE(UpdateChecker::parseManifest(bytesOf(manifest), "4.2.0").mandatory);
}

struct VersionCase {
  const char* a;
  const char* b;
  int result;
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, ComparesPartByPart) {
  EXPECT_EQ(UpdateChecker::compareVersions(GetParam().a, GetParam().b), GetParam().result);
  // Swapping the arguments must turn the sign, so each case also covers the opposite order.
  EXPECT_EQ(UpdateChecker::compareVersions(GetParam().b, GetParam().a), -GetParam().result);
}

// Parts compare as numbers, so 4.10 is above 4.9 although it sorts lower as text. A missing or
// empty part is zero, which makes 4..1 equal to 4.0.1 and an empty version equal to 0. The -beta
// suffix has no weight, and the first part that differs decides, as 5 against 4.99.99 shows.
INSTANTIATE_TEST_SUITE_P(Versions, CompareVersionsTest,
                         ::testing::Values(VersionCase{"4.1.0", "4.1", 0},
                                           VersionCase{"4.1.0", "4.1.1", -1},
                                           VersionCase{"4.10", "4.9", 1},
                                           VersionCase{"4.1.0-beta", "4.1.0", 0},
                                           VersionCase{"4..1", "4.0.1", 0}, VersionCase{"", "0", 0},
                                           VersionCase{"5", "4.99.99", 1}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so 4.1.0
                           // against 4.1 becomes 4_1_0_vs_4_1.
                           std::string name = std::string(info.param.a) + "_vs_" + info.param.b;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

class CheckerServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The members already exist here, so the server's port is known. The checker was built before
    // the variable was set and therefore has to read it later than in its constructor.
    qputenv("FOLIVOX_UPDATE_URL", server_.url("/software/Folivox").toUtf8());
  }
  void TearDown() override { qunsetenv("FOLIVOX_UPDATE_URL"); }

  const QString manifestPath = "/software/Folivox/" + Quendal::platformId() + "/manifest.json";
  folivox::testing::LoopbackHttpServer server_;
  // The spies below connect to this object while they are initialised, so it has to be declared
  // before them.
  UpdateChecker checker_;
  QSignalSpy available_{&checker_, &UpdateChecker::updateAvailable};
  QSignalSpy none_{&checker_, &UpdateChecker::noUpdateAvailable};
  QSignalSpy failed_{&checker_, &UpdateChecker::checkFailed};

  // Any of the three signals ends a check, so their sum tells that one has finished, whatever its
  // result.
  int answers() const { return available_.size() + none_.size() + failed_.size(); }
  void check(const QString& version) {
    // Taken before the check starts, so that an answer given during the call itself also counts
    // and the wait ends at once.
    const int before = answers();
    checker_.checkForUpdates(version);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers() > before; }, 60000));
  }
};

TEST_F(CheckerServerTest, NewerVersionIsOffered) {
  server_.serve(manifestPath, bytesOf(validManifest()));
  check("4.1.0");
  ASSERT_EQ(available_.size(), 1);
  EXPECT_EQ(available_[0][0].value<UpdateInfo>().latestVersion, "4.2.0");
}

TEST_F(CheckerServerTest, OlderOrSameVersionIsNoUpdate) {
  server_.serve(manifestPath, bytesOf(validManifest()));
  // 4.2 equals the offered 4.2.0. The second check uses a version above it, and neither may offer
  // a step back.
  check("4.2");
  EXPECT_EQ(none_.size(), 1);
  check("4.3.0");
  EXPECT_EQ(none_.size(), 2);
  EXPECT_EQ(available_.size(), 0);
}

// An update whose archive the manifest does not name by digest and size could not be checked
// before it is installed: it is not offered.
struct ArchiveFactsCase {
  const char* name;
  friend void PrintTo(const ArchiveFactsCase& c, std::ostream* os) { *os << c.name; }
  // The changed manifest still passes as one for this product and platform, so the failure comes
  // from the archive facts alone.
  void (*change)(QJsonObject&);
  const char* error;
};

class ArchiveFactsTest : public CheckerServerTest,
                         public ::testing::WithParamInterface<ArchiveFactsCase> {};

TEST_P(ArchiveFactsTest, RefusesTheManifest) {
  QJsonObject manifest = validManifest();
  GetParam().change(manifest);
  server_.serve(manifestPath, bytesOf(manifest));
  check("4.1.0");
  EXPECT_EQ(available_.size(), 0);
  ASSERT_EQ(failed_.size(), 1);
  EXPECT_EQ(failed_[0][0].toString(), GetParam().error);
}

// Both texts name 4.2.0, the version on offer, and not the 4.1.0 that is installed.
const char kNoDigest[] = "Invalid manifest: no archive SHA-256 for version 4.2.0";
const char kNoSize[] = "Invalid manifest: no archive size for version 4.2.0";

INSTANTIATE_TEST_SUITE_P(
    Manifests, ArchiveFactsTest,
    ::testing::Values(
        ArchiveFactsCase{"NoDigests", [](QJsonObject& m) { m.remove("archive_sha256_by_version"); },
                         kNoDigest},
        ArchiveFactsCase{
            "OnlyTheOldVersionsDigest",
            [](QJsonObject& m) {
              // A digest is present, but for the installed version, so the lookup has to go by the
              // offered one.
              m["archive_sha256_by_version"] = QJsonObject{{"4.1.0", QString(64, 'b')}};
            },
            kNoDigest},
        ArchiveFactsCase{
            "ShortDigest",
            [](QJsonObject& m) {
              // A SHA-256 digest has 64 hex digits; with 63 it is treated as if it were absent.
              m["archive_sha256_by_version"] = QJsonObject{{"4.2.0", QString(63, 'b')}};
            },
            kNoDigest},
        ArchiveFactsCase{"NoSizes", [](QJsonObject& m) { m.remove("archive_size_by_version"); },
                         kNoSize},
        ArchiveFactsCase{"SizeZero",
                         [](QJsonObject& m) {
                           m["archive_size_by_version"] = QJsonObject{{"4.2.0", 0}};
                         },
                         kNoSize}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckerServerTest, MissingOrInvalidManifestFailsTheCheck) {
  // Nothing is served yet, so the server answers 404 and the check has to end in a failure instead
  // of in no update.
  check("4.1.0");
  ASSERT_EQ(failed_.size(), 1);
  server_.serve(manifestPath, "{\"manifest_version\": 2}");
  check("4.1.0");
  ASSERT_EQ(failed_.size(), 2);
  // Index 1 is the second failure, since the 404 above is still in the spy.
  EXPECT_EQ(failed_[1][0].toString(), "Invalid manifest");
}

TEST_F(CheckerServerTest, StalledManifestRequestTimesOut) {
  server_.answer(manifestPath, {200, bytesOf(validManifest()), true});
  // 300 ms lies far below the minute that check waits, so the failure comes from the checker's own
  // timeout. The server neither sends the rest nor closes the connection.
  checker_.setManifestTimeout(300);
  check("4.1.0");
  EXPECT_EQ(failed_.size(), 1);
  // The next check is not blocked by the stalled one.
  server_.serve(manifestPath, bytesOf(validManifest()));
  check("4.1.0");
  EXPECT_EQ(available_.size(), 1);
}

}  // namespace
