#pragma once

#include <QMutex>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/PageId.h"
#include "output/OutputParams.h"
#include "output/Params.h"
#include "output/ProcessingParams.h"
#include "zones/PropertySet.h"
#include "zones/ZoneSet.h"

class PathRemapper;

namespace output {

// Everything decided for each page of the output stage, shared by the options panel, the zone
// editors, the output tasks and the processing interface. Every read hands out a copy and
// every write copies in, each under the one lock.
class Settings {
 public:
  Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  virtual ~Settings();

  // Default params for a page without; nothing is stored.
  Params getParams(const PageId& pageId) const;
  bool isParamsNull(const PageId& pageId) const;
  // Null when nothing was recorded for the page.
  std::unique_ptr<OutputParams> getOutputParams(const PageId& pageId) const;
  ZoneSet pictureZonesForPage(const PageId& pageId) const;
  ZoneSet fillZonesForPage(const PageId& pageId) const;
  ProcessingParams getProcessingParams(const PageId& pageId) const;
  PropertySet defaultPictureZoneProperties() const;
  PropertySet defaultFillZoneProperties() const;

  void setParams(const PageId& pageId, const Params& params);
  void setOutputParams(const PageId& pageId, const OutputParams& params);
  // An empty set is stored like any other.
  void setPictureZones(const PageId& pageId, const ZoneSet& zones);
  void setFillZones(const PageId& pageId, const ZoneSet& zones);
  void setProcessingParams(const PageId& pageId, const ProcessingParams& params);
  void setDefaultPictureZoneProperties(const PropertySet& properties);
  void setDefaultFillZoneProperties(const PropertySet& properties);

  // Each replaces one field of the page's params, starting from default params for a page
  // without.
  void setColorParams(const PageId& pageId, const ColorParams& colorParams);
  void setSplittingOptions(const PageId& pageId, const SplittingOptions& options);
  void setPictureShapeOptions(const PageId& pageId, const PictureShapeOptions& options);
  void setDistortionModel(const PageId& pageId, const dewarping::DistortionModel& model);
  void setDepthPerception(const PageId& pageId, const DepthPerception& depthPerception);
  void setDewarpingOptions(const PageId& pageId, const DewarpingOptions& options);
  void setDespeckleLevel(const PageId& pageId, double level);
  void setDpi(const PageId& pageId, const Dpi& dpi);
  void setBlackOnWhite(const PageId& pageId, bool blackOnWhite);
  // Edits the page's colour params as stored now, under the lock, and returns them: a control
  // changes its own field without undoing what another control stored meanwhile.
  ColorParams changeColorParams(const PageId& pageId,
                                const std::function<void(ColorParams&)>& change);
  // Only the angle of the dewarping options; mode and postDeskew stay as stored.
  void setPostDeskewAngle(const PageId& pageId, double angle);

  // Only `autoZonesFound` of the page's processing params.
  void setAutoZonesFound(const PageId& pageId, bool found);
  // Only `blackOnWhiteSetManually` of the page's processing params.
  void setBlackOnWhiteSetManually(const PageId& pageId, bool manually);
  // Drops the page's automatic picture zones and appends `autoZones`, leaving the user's zones
  // as stored now.
  void replaceAutoPictureZones(const PageId& pageId, const ZoneSet& autoZones);

  void removeOutputParams(const PageId& pageId);
  // Forgets every page and restores the default zone properties.
  void clear();
  // Moves every page to its image's substitute path; of two pages meeting on one new identity
  // the first visited wins. The remapper must not call back into the store.
  void performRelinking(const PathRemapper& remapper);

 private:
  template <typename T>
  using PageMap = std::unordered_map<PageId, T, PageIdHash>;

  template <typename Change>
  void changeParams(const PageId& pageId, Change change);

  mutable QMutex m_mutex;  // guards every member below
  PageMap<Params> m_perPageParams;
  PageMap<OutputParams> m_perPageOutputParams;
  PageMap<ZoneSet> m_perPagePictureZones;
  PageMap<ZoneSet> m_perPageFillZones;
  PropertySet m_defaultPictureZoneProps;
  PropertySet m_defaultFillZoneProps;
  PageMap<ProcessingParams> m_perPageProcessingParams;
};

}  // namespace output
