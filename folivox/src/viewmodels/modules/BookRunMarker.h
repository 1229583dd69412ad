// The mark a book scan leaves beside its photo P while it runs (P + ".bookscan-running"), and
// the start-up clean-up of the marks that a killed or crashed run left: a mark still there at
// the next start means the scan did not finish, so its page artefacts (written before its
// record) cannot be trusted and are removed; the photo stays. Any thread; the files are the only
// shared state.
#pragma once

#include <QString>

class BookRunMarker {
 public:
  // Marks the run of the photo at `photoPath`; an empty path marks nothing.
  explicit BookRunMarker(const QString& photoPath);
  // The run ended, whichever way.
  ~BookRunMarker();
  BookRunMarker(const BookRunMarker&) = delete;
  BookRunMarker& operator=(const BookRunMarker&) = delete;

  static QString markerPath(const QString& photoPath);

 private:
  QString marker_;
};

// Settles the unfinished runs whose photos lie in `originalsFolder`: each one's artefacts folder
// and mark go. Answers the photo of the latest of them that still exists, else an empty text.
QString settleUnfinishedBookRuns(const QString& originalsFolder);
