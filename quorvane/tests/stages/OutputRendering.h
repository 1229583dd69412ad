/*
 * Shared support for the rendering tests: a page with a photo, a count of automatic zones, a
 * status object that changes settings in the middle of a run, and a page that can be rendered
 * repeatedly. The page owns its settings, and each render reads params and zones from them afresh,
 * so a test can change the settings and render again. What the renderer finds comes back through
 * the settings, the distortion model member and the optional mask arguments.
 */
#pragma once

#include <functional>
#include <memory>
#include <random>

#include "StageFixture.h"
#include "core/FilterData.h"
#include "core/ImageId.h"
#include "core/PageId.h"
#include "core/TaskStatus.h"
#include "output/OutputGeometry.h"
#include "output/OutputImage.h"
#include "output/OutputProcessor.h"
#include "output/Settings.h"
#include "output/ZoneCategoryProperty.h"
#include "zones/ZoneSet.h"

// A text page at 150 dpi with a noisy photo in its lower half.
inline QImage pageWithPhoto(const QRect& photo) {
  QImage page = textPage(QSize(600, 800), 150, 0.0, 6, QRect(75, 80, 450, 260));
  // A fixed seed makes the noise the same in every run; the standard defines the numbers this
  // generator produces.
  std::mt19937 random(7);
  // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
  // comparisons.
  for (int y = photo.top(); y <= photo.bottom(); ++y) {
    for (int x = photo.left(); x <= photo.right(); ++x) {
      // Levels run from 20 to 219. Red is level and blue 255 - level, which can't be equal because
      // 255 is odd, so comparing red with blue tells a photo pixel from a grey, black or white
      // one.
      const int level = int(random() % 200) + 20;
      page.setPixel(x, y, qRgb(level, level / 2, 255 - level));
    }
  }
  return page;
}

inline size_t autoZoneCount(const ZoneSet& zones) {
  size_t count = 0;
  for (const Zone& zone : zones) {
    const auto category = zone.properties().find<output::ZoneCategoryProperty>();
    // A zone without the category property gives a null pointer and adds 0; the others add 1 only
    // when marked Auto.
    count += category && category->zoneCategory() == output::ZoneCategoryProperty::Auto;
  }
  return count;
}

// A change the user makes at the given cancellation check of a run, so while the page renders.
class OutputChangeWhileRendering : public TaskStatus {
 public:
  OutputChangeWhileRendering(int atCheck, std::function<void()> change)
      : m_atCheck(atCheck), m_change(std::move(change)) {}

  void cancel() override {}
  bool isCancelled() const override { return false; }
  void throwIfCancelled() const override {
    // The count starts at 1 and is compared for equality, so the change runs once, synchronously
    // inside the renderer's own check. Calls to isCancelled() aren't counted. The counter is
    // mutable because the check is const.
    if (++m_checks == m_atCheck) m_change();
  }

 private:
  int m_atCheck;
  std::function<void()> m_change;
  mutable int m_checks = 0;
};

// One page through the output renderer, as the output task hands it over: the page's
// transformation scaled to the params' resolution, its content polygon in source pixels
// (the whole image by default).
struct OutputRenderingPage {
  explicit OutputRenderingPage(const FilterData& data, const output::Params& params,
                               PageId::SubPage subPage = PageId::Single)
      : data(data), page(ImageId("page.png", 0), subPage) {
    settings->setParams(page, params);
    content = QPolygonF(QRectF(data.origImage().rect()));
  }

  // Takes the resolution from the settings at the time of the call, so params stored after
  // construction change the geometry of the next render.
  output::OutputGeometry geometry() const {
    ImageTransformation xform = data.xform();
    xform.scaleResultToDpi(settings->getParams(page).dpi);
    return output::OutputGeometry(xform, content);
  }

  std::unique_ptr<output::OutputImage> render(imageproc::BinaryImage* automask = nullptr,
                                              imageproc::BinaryImage* speckles = nullptr,
                                              DebugImages* debugImages = nullptr) {
    SimpleTaskStatus status;
    return renderWith(status, automask, speckles, debugImages);
  }

  std::unique_ptr<output::OutputImage> renderWith(const TaskStatus& status,
                                                  imageproc::BinaryImage* automask = nullptr,
                                                  imageproc::BinaryImage* speckles = nullptr,
                                                  DebugImages* debugImages = nullptr) {
    // Params, model and zones are copied before the run starts, so a change made through the
    // status object reaches the settings but not these copies. The model is passed as a member so
    // that a test can read what the renderer left in it.
    const output::Params params = settings->getParams(page);
    model = params.distortionModel;
    pictureZones = settings->pictureZonesForPage(page);
    return output::renderOutputPage(
        geometry(), status, data, pictureZones, settings->fillZonesForPage(page), model,
        params.depthPerception.value(), automask, speckles, debugImages, page, params, settings);
  }

  QImage renderImage() { return render()->toImage(); }

  FilterData data;
  PageId page;
  std::shared_ptr<output::Settings> settings = std::make_shared<output::Settings>();
  QPolygonF content;
  ZoneSet pictureZones;
  dewarping::DistortionModel model;
};
