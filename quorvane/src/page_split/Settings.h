#pragma once

#include <QString>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/ImageId.h"

class PathRemapper;

namespace page_split {

enum LayoutType : int {
  AUTO_LAYOUT_TYPE = 0,
  SINGLE_PAGE_UNCUT = 1,
  PAGE_PLUS_OFFCUT = 2,
  TWO_PAGES = 3
};

// "single-uncut", "single-cut" and "two-pages"; every other text is automatic detection.
LayoutType parseLayoutType(const QString& text);

// The page layout chosen for each image; shared by the GUI thread and the stage workers.
class Settings {
 public:
  // A change request for one image's record; default-constructed it changes nothing.
  class PageUpdate {
   public:
    void setLayoutType(LayoutType layoutType) { m_layoutType = layoutType; }
    const std::optional<LayoutType>& layoutType() const { return m_layoutType; }

   private:
    std::optional<LayoutType> m_layoutType;
  };

  void clear();
  // Creates the image's record when it has none.
  void updatePage(const ImageId& imageId, const PageUpdate& update);
  // Automatic detection for an image without a record.
  LayoutType layoutTypeFor(const ImageId& imageId) const;
  void remapPaths(const PathRemapper& remapper);

 private:
  struct Record {
    LayoutType layoutType = AUTO_LAYOUT_TYPE;
  };

  mutable std::mutex m_mutex;  // guards m_perImageRecord
  std::unordered_map<ImageId, Record, ImageIdHash> m_perImageRecord;
};

}  // namespace page_split
