/*
 * Keeps the output stage's per-page decisions in five maps with one mutex over them. Reads fall
 * back to defaults without adding an entry, while the single-field setters create the entry they
 * need and edit it in place. That read, change and write happen under one lock, so two threads
 * changing different fields of a page don't undo each other. The mutex is not recursive: code that
 * runs while it is held must not call a public method of the same object.
 */
#include "output/Settings.h"

#include <QMutexLocker>

#include "core/RemapIds.h"
#include "output/FillColorProperty.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZones.h"

namespace output {

namespace {

// Builds a new property object on each call, so the constructor and clear() start from the same
// values without sharing an object.
PropertySet initialPictureZoneProperties() {
  PropertySet properties;
  properties.locateOrReplace(
      std::make_shared<PictureLayerProperty>(PictureLayerProperty::Painter2));
  return properties;
}

PropertySet initialFillZoneProperties() {
  PropertySet properties;
  properties.locateOrReplace(std::make_shared<FillColorProperty>(Qt::white));
  return properties;
}

// Takes no lock itself; the caller holds the mutex until the result is copied out. The fallback is
// built even when the page is found.
template <typename Map>
typename Map::mapped_type storedOr(const Map& map, const PageId& pageId,
                                   typename Map::mapped_type fallback) {
  const auto it = map.find(pageId);
  return it == map.end() ? fallback : it->second;
}

// Fills a second map and swaps it in, because keys of an unordered_map can't be changed in place
// and inserting while iterating could visit a moved page twice. It also lets paths trade places:
// with a to b and b to a, both values survive. When two pages get the same new key, emplace keeps
// the one already there.
template <typename Map>
void relinkPages(Map& map, const PathRemapper& remapper) {
  Map relinked;
  for (const auto& [page, value] : map) relinked.emplace(remapPageId(page, remapper), value);
  map.swap(relinked);
}

}  // namespace

Settings::Settings()
    : m_defaultPictureZoneProps(initialPictureZoneProperties()),
      m_defaultFillZoneProps(initialFillZoneProperties()) {}

Settings::~Settings() = default;

Params Settings::getParams(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  return storedOr(m_perPageParams, pageId, Params());
}

// Turns false with the first setter that touches the page's params, even one that stores a single
// field such as the dpi.
bool Settings::isParamsNull(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  return m_perPageParams.count(pageId) == 0;
}

std::unique_ptr<OutputParams> Settings::getOutputParams(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  const auto it = m_perPageOutputParams.find(pageId);
  // Copies the record, so the caller's object stays valid and unchanged when the entry is replaced
  // or erased later.
  return it == m_perPageOutputParams.end() ? nullptr : std::make_unique<OutputParams>(it->second);
}

ZoneSet Settings::pictureZonesForPage(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  return storedOr(m_perPagePictureZones, pageId, ZoneSet());
}

ZoneSet Settings::fillZonesForPage(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  return storedOr(m_perPageFillZones, pageId, ZoneSet());
}

ProcessingParams Settings::getProcessingParams(const PageId& pageId) const {
  const QMutexLocker locker(&m_mutex);
  return storedOr(m_perPageProcessingParams, pageId, ProcessingParams());
}

PropertySet Settings::defaultPictureZoneProperties() const {
  const QMutexLocker locker(&m_mutex);
  return m_defaultPictureZoneProps;
}

PropertySet Settings::defaultFillZoneProperties() const {
  const QMutexLocker locker(&m_mutex);
  return m_defaultFillZoneProps;
}

void Settings::setParams(const PageId& pageId, const Params& params) {
  const QMutexLocker locker(&m_mutex);
  m_perPageParams.insert_or_assign(pageId, params);
}

void Settings::setOutputParams(const PageId& pageId, const OutputParams& params) {
  const QMutexLocker locker(&m_mutex);
  m_perPageOutputParams.insert_or_assign(pageId, params);
}

void Settings::setPictureZones(const PageId& pageId, const ZoneSet& zones) {
  const QMutexLocker locker(&m_mutex);
  m_perPagePictureZones.insert_or_assign(pageId, zones);
}

void Settings::setFillZones(const PageId& pageId, const ZoneSet& zones) {
  const QMutexLocker locker(&m_mutex);
  m_perPageFillZones.insert_or_assign(pageId, zones);
}

void Settings::setProcessingParams(const PageId& pageId, const ProcessingParams& params) {
  const QMutexLocker locker(&m_mutex);
  m_perPageProcessingParams.insert_or_assign(pageId, params);
}

void Settings::setDefaultPictureZoneProperties(const PropertySet& properties) {
  const QMutexLocker locker(&m_mutex);
  m_defaultPictureZoneProps = properties;
}

void Settings::setDefaultFillZoneProperties(const PropertySet& properties) {
  const QMutexLocker locker(&m_mutex);
  m_defaultFillZoneProps = properties;
}

// The common path of the setters for one field of Params. `change` gets a reference into the map
// and runs with the mutex held, so it must neither call back into this object nor keep the
// reference. The template is defined here and not in the header, so only this source file can use
// it.
template <typename Change>
void Settings::changeParams(const PageId& pageId, Change change) {
  const QMutexLocker locker(&m_mutex);
  // try_emplace leaves an existing entry as it is and adds default params otherwise; either way
  // first points at the page's entry.
  change(m_perPageParams.try_emplace(pageId).first->second);
}

void Settings::setColorParams(const PageId& pageId, const ColorParams& colorParams) {
  changeParams(pageId, [&](Params& params) { params.colorParams = colorParams; });
}

ColorParams Settings::changeColorParams(const PageId& pageId,
                                        const std::function<void(ColorParams&)>& change) {
  ColorParams changed;
  changeParams(pageId, [&](Params& params) {
    change(params.colorParams);
    // Copied while the lock is still held, so the result is what this call stored and not a later
    // change by another thread.
    changed = params.colorParams;
  });
  return changed;
}

void Settings::setSplittingOptions(const PageId& pageId, const SplittingOptions& options) {
  changeParams(pageId, [&](Params& params) { params.splittingOptions = options; });
}

void Settings::setPictureShapeOptions(const PageId& pageId, const PictureShapeOptions& options) {
  changeParams(pageId, [&](Params& params) { params.pictureShapeOptions = options; });
}

void Settings::setDistortionModel(const PageId& pageId, const dewarping::DistortionModel& model) {
  changeParams(pageId, [&](Params& params) { params.distortionModel = model; });
}

void Settings::setDepthPerception(const PageId& pageId, const DepthPerception& depthPerception) {
  changeParams(pageId, [&](Params& params) { params.depthPerception = depthPerception; });
}

void Settings::setDewarpingOptions(const PageId& pageId, const DewarpingOptions& options) {
  changeParams(pageId, [&](Params& params) { params.dewarpingOptions = options; });
}

void Settings::setDespeckleLevel(const PageId& pageId, double level) {
  changeParams(pageId, [&](Params& params) { params.despeckleLevel = level; });
}

void Settings::setDpi(const PageId& pageId, const Dpi& dpi) {
  changeParams(pageId, [&](Params& params) { params.dpi = dpi; });
}

void Settings::setBlackOnWhite(const PageId& pageId, bool blackOnWhite) {
  changeParams(pageId, [&](Params& params) { params.blackOnWhite = blackOnWhite; });
}

void Settings::setPostDeskewAngle(const PageId& pageId, double angle) {
  changeParams(pageId, [&](Params& params) { params.dewarpingOptions.setPostDeskewAngle(angle); });
}

void Settings::setAutoZonesFound(const PageId& pageId, bool found) {
  const QMutexLocker locker(&m_mutex);
  // Creates default processing params for a page without, then touches this one field, so a
  // manually set polarity is kept.
  m_perPageProcessingParams.try_emplace(pageId).first->second.autoZonesFound = found;
}

void Settings::setBlackOnWhiteSetManually(const PageId& pageId, bool manually) {
  const QMutexLocker locker(&m_mutex);
  m_perPageProcessingParams.try_emplace(pageId).first->second.blackOnWhiteSetManually = manually;
}

void Settings::replaceAutoPictureZones(const PageId& pageId, const ZoneSet& autoZones) {
  const QMutexLocker locker(&m_mutex);
  // Edits the stored set in place under one lock. Fetching and storing it in two calls could drop
  // a zone the user adds in between. An empty `autoZones` just removes the old automatic ones.
  ZoneSet& zones = m_perPagePictureZones.try_emplace(pageId).first->second;
  removeAutoZones(zones);
  for (const Zone& zone : autoZones) zones.add(zone);
}

void Settings::removeOutputParams(const PageId& pageId) {
  const QMutexLocker locker(&m_mutex);
  m_perPageOutputParams.erase(pageId);
}

void Settings::clear() {
  const QMutexLocker locker(&m_mutex);
  m_perPageParams.clear();
  m_perPageOutputParams.clear();
  m_perPagePictureZones.clear();
  m_perPageFillZones.clear();
  m_perPageProcessingParams.clear();
  // The defaults may have been replaced through their setters, so emptying the maps alone would
  // carry them over.
  m_defaultPictureZoneProps = initialPictureZoneProperties();
  m_defaultFillZoneProps = initialFillZoneProperties();
}

void Settings::performRelinking(const PathRemapper& remapper) {
  // Held across all five maps, so no reader sees a page's params under the new path and its zones
  // still under the old one. The default zone properties belong to no page and stay.
  const QMutexLocker locker(&m_mutex);
  relinkPages(m_perPageParams, remapper);
  relinkPages(m_perPageOutputParams, remapper);
  relinkPages(m_perPagePictureZones, remapper);
  relinkPages(m_perPageFillZones, remapper);
  relinkPages(m_perPageProcessingParams, remapper);
}

}  // namespace output
