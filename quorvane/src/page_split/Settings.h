#pragma once

#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/ImageId.h"
#include "page_split/LayoutType.h"
#include "page_split/Params.h"

class PathRemapper;

namespace page_split {

// The page layout of each image: the layout type asked for and the layout found; shared by the
// GUI thread and the stage workers. A record never holds a layout that contradicts its layout
// type.
class Settings {
 public:
  // One image's entry, as handed out: its own layout type (if any) beside the default.
  struct Record {
    std::optional<Params> params;
    std::optional<LayoutType> layoutType;
    LayoutType defaultLayoutType = AUTO_LAYOUT_TYPE;

    LayoutType combinedLayoutType() const { return layoutType ? *layoutType : defaultLayoutType; }
    bool isEmpty() const { return !params && !layoutType; }
  };

  // A change request for one image's record; default-constructed it changes nothing.
  class PageUpdate {
   public:
    void setLayoutType(LayoutType layoutType) { m_layoutType = layoutType; }
    void setParams(const Params& params) {
      m_params = params;
      m_paramsAction = SET;
    }
    void clearParams() { m_paramsAction = REMOVE; }

    const std::optional<LayoutType>& layoutType() const { return m_layoutType; }
    // The update's actions only; the settings settle conflicts.
    void applyTo(Record& record) const;

   private:
    enum Action { KEEP, SET, REMOVE };

    std::optional<LayoutType> m_layoutType;
    std::optional<Params> m_params;
    Action m_paramsAction = KEEP;
  };

  void clear();
  // Creates the image's record when it has none; drops stored params that contradict the
  // resulting layout type.
  void updatePage(const ImageId& imageId, const PageUpdate& update);
  // The update as one step, unless its params would contradict the resulting layout type:
  // then nothing is stored, *conflict is set and the stored record comes back unchanged.
  Record conditionalUpdate(const ImageId& imageId, const PageUpdate& update, bool* conflict);
  // An empty record for an image without one.
  Record getPageRecord(const ImageId& imageId) const;
  LayoutType layoutTypeFor(const ImageId& imageId) const;
  LayoutType defaultLayoutType() const;
  // Images whose layout contradicts a fixed new default lose their record; the others follow
  // the default from now on.
  void setDefaultLayoutType(LayoutType layoutType);
  void remapPaths(const PathRemapper& remapper);
  // A copy, for writing the project.
  std::unordered_map<ImageId, Record, ImageIdHash> records() const;

 private:
  // Under the lock: an empty record goes.
  void store(const ImageId& imageId, const Record& record);

  mutable std::mutex m_mutex;  // guards both members
  std::unordered_map<ImageId, Record, ImageIdHash> m_perImageRecord;
  LayoutType m_defaultLayoutType = AUTO_LAYOUT_TYPE;
};

}  // namespace page_split
