/*
 * Supplies stage defaults either built in code or read from an XML file in the profiles folder.
 * readProfile picks the file, checks that it parses and that its root has version 3, and only then
 * converts the content.
 */
#include "core/ProfileStore.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>

QString ProfileStore::profilesDir() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/profiles";
}

DefaultParams ProfileStore::defaultProfile() { return DefaultParams(); }

DefaultParams ProfileStore::sourceProfile() {
  // Starts from the ordinary defaults, so a setting not overridden below has the same value as in
  // defaultProfile.
  DefaultParams params;
  params.deskew.mode = AutoManualMode::MODE_MANUAL;
  params.pageSplit.layoutType = page_split::SINGLE_PAGE_UNCUT;
  params.selectContent.contentDetectEnabled = false;
  params.pageLayout.hardMargins = Margins(0, 0, 0, 0);
  params.pageLayout.alignment.setNull(true);
  params.output.colorParams.colorMode = output::ColorParams::ColorOrGray;
  params.output.colorParams.colorGrayscaleOptions.fillMargins = false;
  return params;
}

std::optional<DefaultParams> ProfileStore::readProfile(const QString& name, ReadStatus* status) {
  ReadStatus ignored;
  // Without a status from the caller the result goes to a local, so each exit can set it
  // unconditionally.
  ReadStatus& result = status ? *status : ignored;
  const QDir dir(profilesDir());
  QString path = dir.absoluteFilePath(name + ".stp");
  // The choice rests on existence alone: an .stp file that can't be parsed gives NoFile even when
  // an .xml of that name exists.
  if (!QFile::exists(path)) path = dir.absoluteFilePath(name + ".xml");
  QFile file(path);
  QDomDocument doc;
  if (!file.exists() || !file.open(QIODevice::ReadOnly) || !doc.setContent(&file)) {
    result = NoFile;
    return std::nullopt;
  }
  const QDomElement root = doc.documentElement();
  bool isNumber = false;
  // A missing or non-numeric version ends here too, as WrongVersion.
  if (root.attribute("version").toInt(&isNumber) != 3 || !isNumber) {
    result = WrongVersion;
    return std::nullopt;
  }
  result = Read;
  return DefaultParams::fromXml(root.firstChildElement("default-params"));
}
