/*
 * Produces the text shown when a model cannot be used. fileProblem() examines a path directly,
 * while spreadErrorMessage() cuts the engine's English text into path and reason, translates the
 * reason and passes both through unavailableMessage(). An empty string means "no problem" from the
 * first and "not a model error" from the second.
 */
#include "services/BookModelFiles.h"

#include <QFileInfo>

#include "services/BookScanService.h"

namespace {

// Compared with the engine's output, so these stay untranslated. The trailing space belongs to the
// prefix; without it the path would start with a blank.
const QLatin1String kUnusableFile("Model file unusable: ");
const QLatin1String kUnusableFolder("Model folder unusable: ");

// The engine's reason in the user's words; a reason it does not name is shown as it stands.
QString reasonInWords(const QString& reason, bool folder) {
  // The only reason whose wording depends on whether a file or a folder was meant.
  if (reason == QLatin1String("not found"))
    return folder ? BookScanService::tr("文件夹不存在") : BookScanService::tr("文件不存在");
  if (reason == QLatin1String("not a regular file")) return BookScanService::tr("不是普通文件");
  if (reason == QLatin1String("not a folder")) return BookScanService::tr("不是文件夹");
  if (reason == QLatin1String("empty")) return BookScanService::tr("文件夹为空");
  if (reason == QLatin1String("cannot be read") ||
      reason.startsWith(QLatin1String("cannot be tested")))
    return BookScanService::tr("无法读取");
  if (reason == QLatin1String("Recognition model has no character dictionary"))
    return BookScanService::tr("模型缺少字符字典");
  if (reason == QLatin1String("Unexpected CTC output shape or dictionary"))
    return BookScanService::tr("模型输出与其字符字典不符");
  return reason;
}

}  // namespace

namespace BookModelFiles {

QString fileProblem(const QString& path) {
  const QFileInfo info(path);
  // Tested before the file type, so a missing path, or a link whose target is gone, is reported as
  // missing and not as the wrong kind of file.
  if (path.isEmpty() || !info.exists()) return BookScanService::tr("文件不存在");
  if (!info.isFile()) return BookScanService::tr("不是普通文件");
  if (!info.isReadable()) return BookScanService::tr("无法读取");
  return {};
}

QString unavailableMessage(const QString& path, const QString& problem) {
  // Both values go in with one arg() call, so a "%2" inside the path is not replaced by the
  // problem.
  return BookScanService::tr("书扫模型不可用，原图已保留。\n%1：%2").arg(path, problem);
}

QString spreadErrorMessage(const QString& error) {
  const bool file = error.startsWith(kUnusableFile);
  const bool folder = error.startsWith(kUnusableFolder);
  if (!file && !folder) return {};
  const QString rest = error.mid(file ? kUnusableFile.size() : kUnusableFolder.size());
  // "<path>: <reason>": a model file's path ends in its ".onnx", the reason may hold ": " too.
  const int fileEnd = file ? rest.indexOf(QLatin1String(".onnx: ")) : -1;
  // For "/m/a.onnx: empty" the match starts at 4, the split is 9 and the reason starts at 11.
  // Searching for ".onnx: " first keeps a file path whole even if one of its folders contains ":
  // ".
  const int split = fileEnd >= 0 ? fileEnd + 5 : rest.indexOf(QLatin1String(": "));
  // Without a separator the whole rest is taken as the path and the reason stays blank.
  if (split < 0) return unavailableMessage(rest, QString());
  return unavailableMessage(rest.left(split), reasonInWords(rest.mid(split + 2), folder));
}

}  // namespace BookModelFiles
