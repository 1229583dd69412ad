// Protects stored secrets (Wi-Fi station passwords) for the current user: Base64 text of a
// blob only this user's key opens. Empty text in, or any failure, gives empty text.
#pragma once

#include <QString>

namespace DpapiSecret {

QString protect(const QString& plain);
QString unprotect(const QString& protectedText);
// The per-user key file: "secret.key" in the application's XDG config folder.
QString keyFilePath();

}  // namespace DpapiSecret
