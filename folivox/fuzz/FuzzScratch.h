// The private corner of the file system of the application's fuzz targets: one folder per
// process (in memory where possible) that stands in for the user's XDG data and config homes
// and the temporary folder, so the application's own paths land inside it. Removed when the
// fuzzer exits.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzscratch {

// Makes the folder, points XDG_DATA_HOME, XDG_CONFIG_HOME and TMPDIR into it and drops Qt's
// messages (the readers warn about every damaged file). Called from LLVMFuzzerInitialize.
void setUp();
QString path(const QString& name);
// The bytes as the whole file at `filePath`.
void writeFile(const QString& filePath, const uint8_t* data, size_t size);

}  // namespace fuzzscratch
