#pragma once

#include <memory>

#include "core/FilterData.h"
#include "core/ImageId.h"
#include "core/PageId.h"
#include "core/TaskStatus.h"
#include "output/OutputGeometry.h"
#include "output/OutputImage.h"
#include "output/OutputProcessor.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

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

  output::OutputGeometry geometry() const {
    ImageTransformation xform = data.xform();
    xform.scaleResultToDpi(settings->getParams(page).dpi);
    return output::OutputGeometry(xform, content);
  }

  std::unique_ptr<output::OutputImage> render(imageproc::BinaryImage* automask = nullptr,
                                              imageproc::BinaryImage* speckles = nullptr,
                                              DebugImages* debugImages = nullptr) {
    SimpleTaskStatus status;
    const output::Params params = settings->getParams(page);
    model = params.distortionModel;
    pictureZones = settings->pictureZonesForPage(page);
    return output::renderOutputPage(
        geometry(), status, data, pictureZones, settings->fillZonesForPage(page), model,
        params.depthPerception.value(), automask, speckles, debugImages, page, settings);
  }

  QImage renderImage() { return render()->toImage(); }

  FilterData data;
  PageId page;
  std::shared_ptr<output::Settings> settings = std::make_shared<output::Settings>();
  QPolygonF content;
  ZoneSet pictureZones;
  dewarping::DistortionModel model;
};
