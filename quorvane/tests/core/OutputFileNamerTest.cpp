/*
 * Checks how output files get their names and how they reach the disk. OutputFileNamer builds a
 * name from the input's base name, a label from FileNameDisambiguator, and the page and half; the
 * label keeps apart inputs that would otherwise write to the same file. Labels depend on the order
 * of registration, and naming a page registers its input if nothing else has. SafeFileWriter then
 * keeps new contents away from the target until commit(), so a failed or abandoned write leaves
 * the old file as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <thread>
#include <vector>

#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "core/OutputFileNamer.h"
#include "core/SafeFileWriter.h"

namespace {

PageId namedPage(const char* path, int pageNumber, PageId::SubPage subPage) {
  return PageId(ImageId(path, pageNumber), subPage);
}

// Page number 0 adds nothing to the name, other numbers are padded to at least four digits: 3
// gives "_page0003" and 12345 stays whole. The digit before L or R is the reading order, so layout
// direction 1 makes the right half "_1R" and the left "_2L". Only the last suffix is replaced, so
// "notes.final.png" keeps "notes.final".
TEST(OutputFileNamerTest, NamesFollowPageIdentity) {
  const struct {
    PageId page;
    int layoutDirection;
    const char* name;
  } cases[] = {
      {namedPage("/in/scan.jpg", 0, PageId::Single), 0, "scan.tif"},
      {namedPage("/in/scan.jpg", 0, PageId::Left), 0, "scan_1L.tif"},
      {namedPage("/in/scan.jpg", 0, PageId::Right), 0, "scan_2R.tif"},
      {namedPage("/in/scan.jpg", 0, PageId::Left), 1, "scan_2L.tif"},
      {namedPage("/in/scan.jpg", 0, PageId::Right), 1, "scan_1R.tif"},
      {namedPage("/in/book.tif", 3, PageId::Single), 0, "book_page0003.tif"},
      {namedPage("/in/book.tif", 3, PageId::Right), 0, "book_page0003_2R.tif"},
      {namedPage("/in/book.tif", 12345, PageId::Single), 0, "book_page12345.tif"},
      {namedPage("/in/notes.final.png", 0, PageId::Single), 0, "notes.final.tif"},
  };
  for (const auto& c : cases) {
    // A new disambiguator for each case keeps labels from one case out of the next.
    const OutputFileNamer namer(std::make_shared<FileNameDisambiguator>(), "/out",
                                c.layoutDirection);
    EXPECT_EQ(namer.fileNameFor(c.page), c.name);
    EXPECT_EQ(namer.filePathFor(c.page), QString("/out/") + c.name);
  }
}

// Inputs clash by base name, whatever their folder or extension, since the outputs all end in
// ".tif". Labels follow the order of first use: 0 is not shown, then come "(1)" and "(2)". The
// label stands before the page part, as in "scan(2)_1L.tif".
TEST(OutputFileNamerTest, InputsSharingABaseNameGetTheirOwnFiles) {
  auto disambiguator = std::make_shared<FileNameDisambiguator>();
  const OutputFileNamer namer(disambiguator, "/out", 0);
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Single)), "scan.tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/b/scan.jpg", 0, PageId::Single)), "scan(1).tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.png", 0, PageId::Left)), "scan(2)_1L.tif");
  // A path keeps its label, whichever page is named.
  EXPECT_EQ(namer.fileNameFor(namedPage("/b/scan.jpg", 0, PageId::Right)), "scan(1)_2R.tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Single)), "scan.tif");
  EXPECT_EQ(disambiguator->getLabel("/a/scan.png"), 2);
  // A lookup does not register the path, and an unknown path gives 0, the same as the first holder
  // of a name.
  EXPECT_EQ(disambiguator->getLabel("/c/scan.png"), 0);  // not registered
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/other.jpg", 0, PageId::Single)), "other.tif");
  // An input whose own name looks labelled doesn't take a labelled output of another.
  EXPECT_EQ(namer.fileNameFor(namedPage("/c/scan(1).png", 0, PageId::Single)), "scan(1)(1).tif");
}

// Page parts of one input never take the name of another input: scan.tif's page 1 and the
// whole of scan_page0001.tif, or scan.jpg's left half and scan_1L.jpg, whichever comes first.
TEST(OutputFileNamerTest, PagePartsNeverShareANameWithAnotherInput) {
  // Each case lists two inputs whose plain names would meet. Page 1 of scan.tif would be
  // "scan_page0001.tif", which is also the plain name for scan_page0001.tif. The input registered
  // second gets the label, so swapping the two moves the "(1)" to the other name.
  const struct {
    const char* firstInput;
    PageId firstPage;
    const char* secondInput;
    PageId secondPage;
    const char* secondName;
  } cases[] = {
      {"/a/scan.tif", namedPage("/a/scan.tif", 1, PageId::Single), "/b/scan_page0001.tif",
       namedPage("/b/scan_page0001.tif", 0, PageId::Single), "scan_page0001(1).tif"},
      {"/b/scan_page0001.tif", namedPage("/b/scan_page0001.tif", 0, PageId::Single), "/a/scan.tif",
       namedPage("/a/scan.tif", 1, PageId::Single), "scan(1)_page0001.tif"},
      {"/a/scan.jpg", namedPage("/a/scan.jpg", 0, PageId::Left), "/b/scan_1L.jpg",
       namedPage("/b/scan_1L.jpg", 0, PageId::Single), "scan_1L(1).tif"},
      {"/a/book.tif", namedPage("/a/book.tif", 3, PageId::Right), "/b/book_page0003_2R.png",
       namedPage("/b/book_page0003_2R.png", 0, PageId::Single), "book_page0003_2R(1).tif"},
      {"/b/book_page0003.png", namedPage("/b/book_page0003.png", 0, PageId::Right), "/a/book.tif",
       namedPage("/a/book.tif", 3, PageId::Right), "book(1)_page0003_2R.tif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondName);
    auto disambiguator = std::make_shared<FileNameDisambiguator>();
    disambiguator->registerFiles({c.firstInput, c.secondInput});
    const OutputFileNamer namer(disambiguator, "/out", 0);
    // The second input is named first on purpose: its label must come from the registration and
    // not from this call.
    EXPECT_EQ(namer.fileNameFor(c.secondPage), c.secondName);
    EXPECT_NE(namer.fileNameFor(c.firstPage), namer.fileNameFor(c.secondPage));
  }
}

// Inputs registered at the batch's set-up keep their labels whichever page is named first.
TEST(OutputFileNamerTest, TheFirstInputOfTheBatchKeepsThePlainName) {
  auto disambiguator = std::make_shared<FileNameDisambiguator>();
  // The list order sets the labels: "/b" gets 0, "/a" gets 1 and "/c" gets 2, although they are
  // named in reverse below.
  disambiguator->registerFiles({"/b/scan.jpg", "/a/scan.jpg", "/c/scan.png"});
  const OutputFileNamer namer(disambiguator, "/out", 0);
  EXPECT_EQ(namer.fileNameFor(namedPage("/c/scan.png", 0, PageId::Single)), "scan(2).tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Single)), "scan(1).tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/b/scan.jpg", 0, PageId::Single)), "scan.tif");
}

// Inputs named before the batch registers them (a worker that ran ahead) still get the labels of
// their places in the batch; an input outside the batch keeps the name it was given.
TEST(OutputFileNamerTest, TheBatchOrderDecidesWhateverWasNamedBeforeIt) {
  // The inputs named ahead of the batch vary from none to both, in either order. The names
  // expected afterwards are the same in all four cases.
  const std::vector<std::vector<const char*>> namedFirst = {
      {}, {"/b/scan.jpg"}, {"/a/scan.jpg"}, {"/b/scan.jpg", "/a/scan.jpg"}};
  for (const auto& early : namedFirst) {
    SCOPED_TRACE(early.size() == 1 ? early[0] : "");
    auto disambiguator = std::make_shared<FileNameDisambiguator>();
    const OutputFileNamer namer(disambiguator, "/out", 0);
    // The returned name is ignored; the call matters because it registers the input and gives it a
    // label.
    for (const char* input : early) namer.fileNameFor(namedPage(input, 0, PageId::Single));
    // Registration relabels batch members that were named early. In the second case "/b/scan.jpg"
    // already held the plain name and must give it up to "/a/scan.jpg".
    disambiguator->registerFiles({"/a/scan.jpg", "/b/scan.jpg"});
    EXPECT_EQ(namer.fileNameFor(namedPage("/b/scan.jpg", 0, PageId::Single)), "scan(1).tif");
    EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Left)), "scan_1L.tif");
    EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Single)), "scan.tif");
  }

  auto disambiguator = std::make_shared<FileNameDisambiguator>();
  const OutputFileNamer namer(disambiguator, "/out", 0);
  EXPECT_EQ(namer.fileNameFor(namedPage("/c/scan.png", 0, PageId::Single)), "scan.tif");
  // "/c/scan.png" is not in this list and keeps label 0, so the batch members start at 1.
  disambiguator->registerFiles({"/a/scan.jpg", "/b/scan.jpg"});
  EXPECT_EQ(namer.fileNameFor(namedPage("/c/scan.png", 0, PageId::Single)), "scan.tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/a/scan.jpg", 0, PageId::Single)), "scan(1).tif");
  EXPECT_EQ(namer.fileNameFor(namedPage("/b/scan.jpg", 0, PageId::Single)), "scan(2).tif");
}

// Four threads register 25 paths each, all with the base name "p", so 100 inputs compete for
// labels of one name.
TEST(FileNameDisambiguatorTest, ConcurrentRegistrationGivesDistinctLabels) {
  FileNameDisambiguator disambiguator;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value, because the loop changes it while earlier threads
    // are still running.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i)
        disambiguator.registerFile(QString("/d%1_%2/p.jpg").arg(t).arg(i));
    });
  }
  // All registrations must be finished before the labels are read back.
  for (auto& thread : threads) thread.join();
  std::set<int> labels;
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i)
      labels.insert(disambiguator.getLabel(QString("/d%1_%2/p.jpg").arg(t).arg(i)));
  }
  // The set drops duplicates, so 100 entries mean 100 different labels. With 99 as the highest,
  // the labels run from 0 to 99 without a gap.
  EXPECT_EQ(labels.size(), 100u);
  EXPECT_EQ(*labels.rbegin(), 99);
}

// Each test gets its own folder, so files() shows what a writer left behind besides the target.
class SafeFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path(const QString& name) const { return m_dir.filePath(name); }
  QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files); }
  static QByteArray contents(const QString& file) {
    QFile f(file);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
};

// The old file is written in its own block, so it is closed and complete on disk before the writer
// starts. After the commit the target must be the only file left in the folder.
TEST_F(SafeFileWriterTest, CommitReplacesTheTarget) {
  const QString target = path("thumb.png");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(target);
  ASSERT_NE(device, nullptr);
  device->write("new");
  EXPECT_EQ(contents(target), "old contents");  // untouched until the commit
  EXPECT_TRUE(writer.commit());
  EXPECT_EQ(contents(target), "new");
  EXPECT_EQ(files(), QStringList{"thumb.png"});
  // Temporary files are commonly readable by their owner alone; the committed file must have
  // ordinary permissions.
  EXPECT_TRUE(QFile::permissions(target) & QFileDevice::ReadOther);
  EXPECT_FALSE(writer.commit());  // nothing begun any more
}

// Three ways to give up a write are covered: beginning another one, destroying the writer and
// calling abort(). None may leave a target or a partial file behind.
TEST_F(SafeFileWriterTest, AbortAndDestructionLeaveNothing) {
  {
    SafeFileWriter writer;
    ASSERT_NE(writer.beginWrite(path("a.tif")), nullptr);
    ASSERT_NE(writer.beginWrite(path("b.tif")), nullptr);  // drops the first one
  }
  EXPECT_TRUE(files().isEmpty());
  SafeFileWriter writer;
  ASSERT_NE(writer.beginWrite(path("c.tif")), nullptr);
  writer.abort();
  EXPECT_TRUE(files().isEmpty());
  // After abort() there is nothing to commit, so it reports failure.
  EXPECT_FALSE(writer.commit());
}

// The folder is not created on demand. The null device tells the caller not to write, and a commit
// after it fails too.
TEST_F(SafeFileWriterTest, UnwritableFolderFails) {
  SafeFileWriter writer;
  EXPECT_EQ(writer.beginWrite(path("no/such/folder/x.tif")), nullptr);
  EXPECT_FALSE(writer.commit());
  EXPECT_TRUE(files().isEmpty());
}

// A full disk may show only when buffered data is flushed, after each write() has reported
// success. commit() must notice this before it replaces the target.
TEST_F(SafeFileWriterTest, FailedFlushKeepsTheTarget) {
  const QString target = path("thumb.png");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(target);
  ASSERT_NE(device, nullptr);
  // Small writes stay in the device's buffer; they reach the disk only when it is closed.
  ASSERT_EQ(device->write(QByteArray(1000, 'x')), 1000);
  bool committed;
  {
    // The limit of 100 bytes exists only around commit(), where the 1000 buffered bytes are
    // flushed and cannot fit. The result is kept in a variable so that the checks run after the
    // limit has ended.
    const FileSizeLimit limit(100);
    committed = writer.commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(files(), QStringList{"thumb.png"});
}

TEST_F(SafeFileWriterTest, MoveFileReplacing) {
  // The QFile is closed when the lambda returns, so the text is on disk before the move.
  const auto write = [](const QString& file, const char* text) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(text) > 0;
  };
  ASSERT_TRUE(write(path("from"), "from"));
  ASSERT_TRUE(write(path("to"), "to"));
  // Unlike QFile::rename(), which refuses an existing target, the move must overwrite it.
  EXPECT_TRUE(moveFileReplacing(path("from"), path("to")));
  EXPECT_EQ(contents(path("to")), "from");
  EXPECT_FALSE(QFile::exists(path("from")));
  // The first move used up the source, so a second one has nothing to move and fails.
  EXPECT_FALSE(moveFileReplacing(path("from"), path("to")));
}

}  // namespace
