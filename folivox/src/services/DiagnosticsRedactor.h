// What a diagnostics archive must never carry: log lines that name a credential, and this
// installation's own secrets (the sealed Wi-Fi station passwords of the settings file, those
// passwords in clear, the per-user key file) wherever they would appear, and the settings and
// key files themselves. Plain value; safe to use from any thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DiagnosticsRedactor {
 public:
  // Only the credential pattern and nothing known.
  DiagnosticsRedactor() = default;

  // The secrets of the settings file and the key file of this installation.
  static DiagnosticsRedactor forInstallation();
  // Every string of the settings file stored under a credential-like key (and what it unseals
  // to), and the key file's bytes as they are, in hexadecimal and in Base64. Both files are
  // never copied. Missing or unreadable files add nothing.
  static DiagnosticsRedactor fromFiles(const QString& settingsPath, const QString& keyFilePath);

  // Secrets shorter than four bytes are ignored: they cannot be told from ordinary text.
  void addSecret(const QByteArray& secret);
  void protectFile(const QString& path);

  // A log line that names a credential or holds a known secret.
  bool isCredentialLine(const QByteArray& line) const;
  bool containsSecret(const QByteArray& bytes) const;
  // The same file (after resolving links) as one of the protected ones.
  bool isProtectedFile(const QString& path) const;
  // How many bytes a chunked scan must carry over so that no secret is cut in two.
  int longestSecret() const { return longestSecret_; }

 private:
  QList<QByteArray> secrets_;
  QStringList protectedFiles_;
  int longestSecret_ = 0;
};
