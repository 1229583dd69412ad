// The book scan's model files in the user's words: what keeps one from serving, the message that
// names it, and the spread engine's texts of a model that cannot serve read back into that
// message. A FIFO or a device in place of a model would hold the engine's first open() for ever,
// so a model is a regular file this program may read, or no model.
#pragma once

#include <QString>

namespace BookModelFiles {

// Empty when `path` is an existing regular file this program may read; else what is wrong.
QString fileProblem(const QString& path);
// The service's message for a model that cannot serve: the models are not available, the photo
// was kept, and on a line of its own the file and what is wrong with it.
QString unavailableMessage(const QString& path, const QString& problem);
// The message for the engine's error text of a model that cannot serve ("Model file unusable:
// <path>: <reason>", "Model folder unusable: ..."); empty for any other error text.
QString spreadErrorMessage(const QString& error);

}  // namespace BookModelFiles
