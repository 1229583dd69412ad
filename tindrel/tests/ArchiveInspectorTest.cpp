// What the apply phase reads of an archive before unpacking it, and what it refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ArchiveInspector.h"
#include "TarBuilder.h"

namespace tindrel {
namespace {

using test::TarBuilder;

// Puts the archive in a scratch file because inspectArchive reads from a descriptor. The
// descriptor is opened and closed here, and the scratch folder outlives both. An empty result
// means the archive was refused, with the reason in `problem`.
std::optional<std::vector<ArchiveMember>> inspect(const test::Bytes& archive,
                                                  std::string* problem) {
  test::ScratchFolder folder;
  test::writeFile(folder.file("a.tar"), archive);
  const int descriptor = open(folder.file("a.tar").c_str(), O_RDONLY);
  auto members = inspectArchive(descriptor, problem);
  close(descriptor);
  return members;
}

TEST(ArchiveInspector, ListsWhatTarInstallsWithoutTheTopFolder) {
  // A pax path record replaces the name of the entry that follows it, so app/ignored-name further
  // down has to be listed as share/long-name.
  const std::string pax = TarBuilder::paxRecord("path", "app/share/long-name");
  // Entries go in by tar type: '2' is a symbolic link, '1' a hard link and 'x' a pax header. Order
  // matters twice: app/folivox comes before the hard link that names it, and the pax header
  // directly before the file it renames.
  const test::Bytes archive = TarBuilder()
                                  .folder("app/")
                                  .file("app/folivox", "program", 0755)
                                  .folder("app/lib/")
                                  .file("app/lib/libx.so.1", "library")
                                  .add('2', "app/lib/libx.so", {}, "libx.so.1")
                                  .add('2', "app/tool", {}, "./lib/../folivox")
                                  .add('1', "app/copy", {}, "app/folivox")
                                  .add('x', "app/PaxHeader", pax)
                                  .file("app/ignored-name", "from pax")
                                  .file("./app/./share/notes.txt", "notes")
                                  .bytes();
  std::string problem;
  const auto members = inspect(archive, &problem);
  // Stops the test here on a refusal, as the lines below dereference the result.
  ASSERT_TRUE(members) << problem;
  std::vector<std::string> names;
  for (const ArchiveMember& member : *members) names.push_back(member.name);
  // Ten entries give eight members: the top folder and the pax header are not listed. One leading
  // component is removed from each name, and a leading "." counts as one, so
  // ./app/./share/notes.txt keeps its app folder and loses just the inner ".".
  EXPECT_EQ(names,
            (std::vector<std::string>{"folivox", "lib", "lib/libx.so.1", "lib/libx.so", "tool",
                                      "copy", "share/long-name", "app/share/notes.txt"}));
  EXPECT_EQ((*members)[0].size, 7u);
  EXPECT_EQ((*members)[5].kind, ArchiveMember::Kind::HardLink);
  // A hard link names another archive member, so its target loses the top folder just as names do.
  // The text of a symbolic link is relative to the link itself and stays as written, as the next
  // check shows.
  EXPECT_EQ((*members)[5].link, "folivox");
  EXPECT_EQ((*members)[3].link, "libx.so.1");
}

// An archive together with a fragment of the message its refusal must give. PrintTo makes a
// failure show the case name instead of the archive's bytes.
struct RefusedCase {
  const char* name;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
  test::Bytes archive;
  const char* problem;
};

class ArchiveRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ArchiveRefusalTest, RefusesBeforeAnythingIsUnpacked) {
  std::string problem;
  EXPECT_FALSE(inspect(GetParam().archive, &problem));
  // Looks for a fragment, so the rest of the wording may change; checking it at all proves that
  // the archive was refused for the intended reason and not for some other one.
  EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// The tar header takes 512 bytes, so cutting at 2048 leaves 1536 of the 5000 data bytes the header
// announces.
test::Bytes cutShortArchive() {
  test::Bytes archive = TarBuilder().file("app/big", std::string(5000, 'b')).bytes();
  archive.resize(2048);
  return archive;
}

// Byte 10 lies in the name field, past the five characters of app/a. Flipping one bit there leaves
// the name readable but no longer agrees with the stored header checksum.
test::Bytes damagedChecksum() {
  test::Bytes archive = TarBuilder().file("app/a", "a").bytes();
  archive[10] ^= 1;
  return archive;
}

// The link cases depend on where a target resolves. From lib, "../../x" climbs one level above the
// installation. In LinkThroughLink, "d/.." looks harmless as text, but d points to ".", so
// following it ends in the parent of the installation. WriteThroughLink would place app/l/x in
// whatever folder the link names. NotAnArchive has 700 bytes, enough for a whole 512-byte header,
// so it fails on the content of the number fields and not on its length.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveRefusalTest,
    ::testing::Values(
        RefusedCase{"CharacterDevice", TarBuilder().add('3', "app/tty").bytes(), "device node"},
        RefusedCase{"BlockDevice", TarBuilder().add('4', "app/disk").bytes(), "device node"},
        RefusedCase{"Fifo", TarBuilder().add('6', "app/pipe").bytes(), "FIFO"},
        RefusedCase{"Sparse", TarBuilder().add('S', "app/sparse").bytes(), "unsupported"},
        RefusedCase{"AbsoluteName", TarBuilder().file("/etc/cron.d/x", "x").bytes(), "absolute"},
        RefusedCase{"DotDotName", TarBuilder().file("app/../../etc/x", "x").bytes(), "'..'"},
        RefusedCase{"PaxDotDotName",
                    TarBuilder()
                        .add('x', "h", TarBuilder::paxRecord("path", "app/../../etc/pw"))
                        .file("app/a", "")
                        .bytes(),
                    "'..'"},
        RefusedCase{"LongDotDotName",
                    TarBuilder().add('L', "././@LongLink", "app/../x").file("app/a", "").bytes(),
                    "'..'"},
        RefusedCase{"GlobalPath",
                    TarBuilder().add('g', "h", TarBuilder::paxRecord("path", "app/x")).bytes(),
                    "global extended header"},
        RefusedCase{"AbsoluteLink", TarBuilder().add('2', "app/l", {}, "/etc/passwd").bytes(),
                    "out of the installation"},
        RefusedCase{"EscapingLink", TarBuilder().add('2', "app/lib/l", {}, "../../x").bytes(),
                    "out of the installation"},
        RefusedCase{"WriteThroughLink",
                    TarBuilder().add('2', "app/l", {}, "sub").file("app/l/x", "x").bytes(),
                    "inside a symbolic link"},
        RefusedCase{"LinkThroughLink",
                    TarBuilder().add('2', "app/d", {}, ".").add('2', "app/e", {}, "d/..").bytes(),
                    "through another link"},
        RefusedCase{"HardLinkToNothing", TarBuilder().add('1', "app/h", {}, "app/none").bytes(),
                    "hard link"},
        RefusedCase{"HardLinkOut", TarBuilder().add('1', "app/h", {}, "app/../../x").bytes(),
                    "'..'"},
        RefusedCase{"DataOnALink", TarBuilder().add('2', "app/l", "hidden", "x").bytes(),
                    "unexpected data"},
        RefusedCase{"CutShort", cutShortArchive(), "cut short"},
        RefusedCase{"DamagedHeader", damagedChecksum(), "checksum"},
        RefusedCase{"NothingToInstall", TarBuilder().folder("app/").bytes(), "installs nothing"},
        RefusedCase{"NotAnArchive", test::Bytes(700, 'x'), "malformed number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindrel
