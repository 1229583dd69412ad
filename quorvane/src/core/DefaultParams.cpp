#include "core/DefaultParams.h"

#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNumber.h"

DefaultParams DefaultParams::fromXml(const QDomElement& element) {
  DefaultParams params;
  params.units = unitsFromString(element.attribute("units"));

  const QDomElement fixOrientation = element.firstChildElement("fix-orientation-params");
  params.fixOrientation.imageRotation =
      OrthogonalRotation(fixOrientation.firstChildElement("imageRotation"));

  const QDomElement deskew = element.firstChildElement("deskew-params");
  params.deskew.angleDegrees = xmlDoubleAttribute(deskew, "deskewAngleDeg");
  params.deskew.mode = deskew.attribute("mode") == QLatin1String("manual")
                           ? AutoManualMode::MODE_MANUAL
                           : AutoManualMode::MODE_AUTO;

  const QDomElement split = element.firstChildElement("page-split-params");
  params.pageSplit.layoutType = page_split::parseLayoutType(split.attribute("layoutType"));

  const QDomElement content = element.firstChildElement("select-content-params");
  params.selectContent.pageRectSize =
      XmlNodeReader::sizeF(content.firstChildElement("pageRectSize"));
  params.selectContent.contentDetectEnabled = xmlBoolAttribute(content, "contentDetectEnabled");
  params.selectContent.pageDetectMode = stringToMode(content.attribute("pageDetectMode"));
  params.selectContent.fineTuneCorners = xmlBoolAttribute(content, "fineTuneCorners");

  const QDomElement layout = element.firstChildElement("page-layout-params");
  params.pageLayout.hardMargins = Margins(layout.firstChildElement("hardMargins"));
  params.pageLayout.alignment = page_layout::Alignment(layout.firstChildElement("alignment"));
  params.pageLayout.autoMargins = xmlBoolAttribute(layout, "autoMargins");

  const QDomElement out = element.firstChildElement("output-params");
  params.output.dpi = Dpi(out.firstChildElement("dpi"));
  params.output.colorParams = output::ColorParams(out.firstChildElement("colorParams"));
  params.output.splittingOptions =
      output::SplittingOptions(out.firstChildElement("splittingOptions"));
  params.output.pictureShapeOptions =
      output::PictureShapeOptions(out.firstChildElement("pictureShapeOptions"));
  params.output.depthPerception =
      output::DepthPerception(xmlDoubleAttribute(out, "depthPerception"));
  params.output.dewarpingOptions =
      output::DewarpingOptions(out.firstChildElement("dewarpingOptions"));
  params.output.despeckleLevel = xmlDoubleAttribute(out, "despeckleLevel");
  return params;
}
