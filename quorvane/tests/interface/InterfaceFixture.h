#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "BookScanBatchHost.h"
#include "TestApplication.h"
#include "TextPage.h"
#include "core/BookScanAPIImpl.h"
#include "quorvane/BookScanAPI.h"

// Made before the interface, whose stage filters make their panels.
struct WithInterfaceApplication {
  WithInterfaceApplication() { testApplication(); }
};

// Points the system's temporary folder, where the interface keeps its work folder until a
// batch names one, at a folder of the test.
struct TemporaryFolderOfTest {
  TemporaryFolderOfTest() : saved(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir.path().toUtf8()); }
  ~TemporaryFolderOfTest() { qputenv("TMPDIR", saved); }

  QTemporaryDir dir;
  QByteArray saved;
};

// An interface over a folder of this test: pages of text 5 x 7 inches at 100 dpi, processed at
// 100 dpi, so that a page takes a moment.
class InterfaceFixture : private WithInterfaceApplication {
 public:
  InterfaceFixture() : dir(temporary.dir.path()), host(api) {
    BookScanAPI::ProcessingConfig config;
    config.dpi = 100;
    api.setConfig(config);
  }

  // The work folder before any batch.
  QString temporaryWorkDir() const { return dir + "/Quorvane"; }

  QString path(const QString& name) const { return dir + "/" + name; }

  // A page turned by 2 degrees with `lines` lines saved under `name` (folders made as needed).
  QString savePage(const QString& name, int lines = 12) {
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(textPage(QSize(500, 700), 100, 2.0, lines).save(file));
    return file;
  }

  void setStages(bool fix, bool split, bool deskew, bool content, bool margins, bool output) {
    BookScanAPI::ProcessingConfig config = host.config();
    config.enableFixOrientation = fix;
    config.enablePageSplit = split;
    config.enableDeskew = deskew;
    config.enableSelectContent = content;
    config.enablePageLayout = margins;
    config.enableOutput = output;
    api.setConfig(config);
  }

  TemporaryFolderOfTest temporary;
  QString dir;
  BookScanAPI api;
  BookScanBatchHost host;
};
