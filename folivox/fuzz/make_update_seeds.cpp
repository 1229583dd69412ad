// Writes the seed corpora of the update client's fuzz targets:
//   folivox_update_fuzz_seeds <folder>   ->  <folder>/manifest, <folder>/file_list, <folder>/package
// Manifests as the update server writes them and in the shapes the reader must survive, file
// lists with remapped roots and refused lines, and packages with digests and signatures made
// with the fuzz key (valid, in upper case, wrong).
#include <sodium.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <vector>

#include "FuzzKey.h"

namespace {

using folivox::fuzz::PackageCheck;

// A rerun overwrites files of the same number. The result of mkpath goes unchecked because opening
// fails anyway in a missing folder; a short write, or the -1 of a failed one, differs from the
// size and gives false.
bool write(const QString& folder, int index, const QByteArray& bytes) {
  QDir().mkpath(folder);
  QFile file(folder + "/seed_" + QString::number(index));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The well-formed base of the variants in manifests(). The fillers a to f are hex digits, so 64 of
// them have the shape of a SHA-256 and 128 that of a 64-byte signature. The delta's result digest
// repeats the archive digest of 4.2.0, so the two agree. Sizes occur both as numbers and as
// decimal text.
QJsonObject manifest() {
  const QString url = "https://updates.example/software/Folivox/linux-x64/";
  return QJsonObject{{"manifest_version", 1},
                     {"product", "Folivox"},
                     {"platform", "linux-x64"},
                     {"latest_version", "4.2.0"},
                     {"release_date", "2026-12-16"},
                     {"release_notes_url", url + "notes.html"},
                     {"min_supported_version", "4.0"},
                     {"full", QJsonObject{{"url", url + "full-4.2.0.tar.zst"},
                                          {"size", 1234567},
                                          {"sha256", QString(64, 'a')},
                                          {"ed25519_sig", QString(128, 'b')}}},
                     {"file_list_by_version", QJsonObject{{"4.1.0", url + "file_list_4.1.0.txt"}}},
                     {"archive_sha256_by_version",
                      QJsonObject{{"4.1.0", QString(64, 'c')}, {"4.2.0", QString(64, 'd')}}},
                     {"archive_size_by_version", QJsonObject{{"4.2.0", "20971520"}}},
                     {"deltas", QJsonArray{QJsonObject{{"from", "4.1.0"},
                                                       {"url", url + "4.1.0-4.2.0.vcdiff"},
                                                       {"patch_size", "4096"},
                                                       {"patch_sha256", QString(64, 'e')},
                                                       {"result_sha256", QString(64, 'd')},
                                                       {"ed25519_sig", QString(128, 'f')}},
                                           QJsonValue("not an object")}}};
}

std::vector<QByteArray> manifests() {
  std::vector<QByteArray> seeds;
  const auto add = [&](const QJsonObject& object) {
    seeds.push_back(QJsonDocument(object).toJson(QJsonDocument::Compact));
  };
  add(manifest());
  // Each variant starts again from manifest(), so changes made for one seed do not carry over into
  // the next.
  QJsonObject variant = manifest();
  variant.remove("deltas");
  variant.remove("min_supported_version");
  add(variant);
  variant = manifest();
  // Four number parts and a suffix, with a size that is a numeric zero where the base holds text.
  variant["latest_version"] = "4.1.0.1-beta";
  variant["archive_size_by_version"] = QJsonObject{{"4.1.0.1-beta", 0}};
  add(variant);
  variant = manifest();
  variant["full"] = QJsonArray{1, 2};
  variant["archive_sha256_by_version"] = "not a map";
  add(variant);
  variant = manifest();
  variant["manifest_version"] = "1";
  add(variant);
  seeds.push_back("[]");
  seeds.push_back("{\"manifest_version\": 1, \"product\": \"Folivox\"}");
  return seeds;
}

std::vector<QByteArray> fileLists() {
  // In order: plain paths; CRLF ends with a blank and a padded line; no root folder; an absolute
  // path; a climb through ..; the same with backslashes; a long name, a folder entry and a
  // duplicate; UTF-8 names.
  return {"app/a.txt\napp/sub/b.bin\napp/link\n",
          "app-4/a.txt\r\napp-4/sub/b.bin\r\n\r\n  app-4/missing  \n",
          "a.txt\nsub/b.bin\n",
          "/app/a.txt\n",
          "app/../etc/passwd\n",
          "app\\..\\x\n",
          "app/" + QByteArray(150, 'n') + "\napp/sub/\napp/a.txt\napp/a.txt\n",
          "app/\xc3\xa9t\xc3\xa9.txt\n"};
}

// [check][digest length][digest][signature length][signature][package]
QByteArray packageInput(PackageCheck check, const QByteArray& digestText,
                        const QByteArray& signatureText, const QByteArray& package) {
  QByteArray input;
  input += static_cast<char>(check);
  // One byte holds the length, so a text may have at most 255 bytes. The 128 of a hex signature
  // survives because takeCounted() reads the byte back as unsigned.
  input += static_cast<char>(digestText.size());
  input += digestText;
  input += static_cast<char>(signatureText.size());
  input += signatureText;
  input += package;
  return input;
}

std::vector<QByteArray> packages() {
  const folivox::fuzz::FuzzKey key;
  std::vector<QByteArray> seeds;
  for (const QByteArray& package : {QByteArray("a small package"), QByteArray(3000, '\x7f')}) {
    const QByteArray digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256);
    // libsodium writes the 64 signature bytes straight into this buffer, so it needs its full size
    // beforehand. What gets signed is the raw 32-byte digest, not its hex text or the package.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(digest.constData()),
                         static_cast<unsigned long long>(digest.size()), key.secretKey.data());
    const QByteArray hex = digest.toHex();
    const QByteArray signatureHex = signature.toHex();
    for (PackageCheck check : {PackageCheck::Delta, PackageCheck::Full}) {
      seeds.push_back(packageInput(check, hex, signatureHex, package));
      // The delta comparison lowers the digest text first and so accepts this one, while the full
      // comparison is exact and refuses a digest with upper-case letters.
      seeds.push_back(packageInput(check, hex.toUpper(), signatureHex.toUpper(), package));
      // 126 digits plus zz keep the length at 128, so the text fails for its characters and not
      // for its length.
      seeds.push_back(packageInput(check, hex, signatureHex.left(126) + "zz", package));
    }
    // Two zero length bytes precede the 96 bytes that the target splits at 64 into signature and
    // message.
    seeds.push_back(packageInput(PackageCheck::RawSignature, {}, {}, signature + digest));
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: folivox_update_fuzz_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  const auto writeAll = [&](const QString& name, const std::vector<QByteArray>& seeds) {
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      // write() stands before ok, so a failure is remembered while the remaining seeds are still
      // written.
      ok = write(folder + "/" + name, static_cast<int>(i), seeds[i]) && ok;
    }
  };
  writeAll("manifest", manifests());
  writeAll("file_list", fileLists());
  writeAll("package", packages());
  return ok ? 0 : 1;
}
