#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/PageId.h"
#include "imaging/BinaryThreshold.h"

class QDomDocument;
class QDomElement;
class PathRemapper;
class ProjectReader;
class ProjectWriter;

// Per page: the black-and-white threshold and whether the text is dark on light. Shared by the
// GUI thread and the stage workers.
class ImageSettings {
 public:
  class PageParams {
   public:
    PageParams() = default;
    PageParams(imageproc::BinaryThreshold bwThreshold, bool blackOnWhite)
        : m_bwThreshold(bwThreshold), m_blackOnWhite(blackOnWhite) {}
    // "bwThreshold" as an integer (0 when absent); black on white only when "blackOnWhite" is
    // exactly "1".
    explicit PageParams(const QDomElement& element);

    QDomElement toXml(QDomDocument& doc, const QString& name) const;

    imageproc::BinaryThreshold getBwThreshold() const { return m_bwThreshold; }
    void setBwThreshold(imageproc::BinaryThreshold threshold) { m_bwThreshold = threshold; }
    bool isBlackOnWhite() const { return m_blackOnWhite; }
    void setBlackOnWhite(bool blackOnWhite) { m_blackOnWhite = blackOnWhite; }

   private:
    imageproc::BinaryThreshold m_bwThreshold{0};
    bool m_blackOnWhite = true;
  };

  void clear();
  void setPageParams(const PageId& page, const PageParams& params);
  // A copy of the page's entry, or null when it has none.
  std::unique_ptr<PageParams> getPageParams(const PageId& page) const;
  // Replaces every image path by its substitute.
  void remapPaths(const PathRemapper& remapper);

  // "image-settings" with one "page" ("id", child "image-params") per page with params.
  QDomElement toXml(const ProjectWriter& writer, QDomDocument& doc) const;
  // Replaces the stored params by those of an "image-settings" element.
  void readXml(const ProjectReader& reader, const QDomElement& element);

 private:
  mutable std::mutex m_mutex;  // guards m_perPageParams
  std::unordered_map<PageId, PageParams, PageIdHash> m_perPageParams;
};
