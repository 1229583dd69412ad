/*
 * Bundles what is remembered about one stored output: the parameters it was rendered from, the
 * records of the files involved, and the picture and fill zones. The object is filled either from
 * values at hand or from an XML element, and toXml() writes the same tags that the XML constructor
 * looks up.
 */
#include "output/OutputParams.h"

#include <QDomDocument>
#include <QDomElement>

#include "output/ZonePropFactories.h"

namespace output {

namespace {

// A missing child gives a null element, which has no attributes, so the record stays invalid with
// size -1.
OutputFileParams fileParamsOf(const QDomElement& parent, const QString& name) {
  return OutputFileParams(parent.namedItem(name).toElement());
}

}  // namespace

OutputParams::OutputParams(const OutputImageParams& outputImageParams,
                           const OutputFileParams& sourceFile, const OutputFileParams& outputFile,
                           const OutputFileParams& foregroundFile,
                           const OutputFileParams& backgroundFile,
                           const OutputFileParams& originalBackgroundFile,
                           const OutputFileParams& automaskFile,
                           const OutputFileParams& specklesFile, const ZoneSet& pictureZones,
                           const ZoneSet& fillZones)
    : m_outputImageParams(outputImageParams),
      m_sourceFile(sourceFile),
      m_outputFile(outputFile),
      m_foregroundFile(foregroundFile),
      m_backgroundFile(backgroundFile),
      m_originalBackgroundFile(originalBackgroundFile),
      m_automaskFile(automaskFile),
      m_specklesFile(specklesFile),
      m_pictureZones(pictureZones),
      m_fillZones(fillZones) {}

// Children are found by name, so their order in the document does not matter, but each name has to
// agree with toXml(). Picture zones are stored under the plain name "zones", and each zone set is
// read with the property factory of its own kind.
OutputParams::OutputParams(const QDomElement& element)
    : m_outputImageParams(element.namedItem("image").toElement()),
      m_sourceFile(fileParamsOf(element, "source_file")),
      m_outputFile(fileParamsOf(element, "file")),
      m_foregroundFile(fileParamsOf(element, "foreground_file")),
      m_backgroundFile(fileParamsOf(element, "background_file")),
      m_originalBackgroundFile(fileParamsOf(element, "original_background_file")),
      m_automaskFile(fileParamsOf(element, "automask")),
      m_specklesFile(fileParamsOf(element, "speckles")),
      m_pictureZones(element.namedItem("zones").toElement(), PictureZonePropFactory()),
      m_fillZones(element.namedItem("fill-zones").toElement(), FillZonePropFactory()) {}

QDomElement OutputParams::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(m_outputImageParams.toXml(doc, "image"));
  // An invalid file record yields a null element, and appending that adds nothing. An output
  // without a foreground layer therefore has no "foreground_file" child, and reading it back gives
  // the invalid record again.
  element.appendChild(m_sourceFile.toXml(doc, "source_file"));
  element.appendChild(m_outputFile.toXml(doc, "file"));
  element.appendChild(m_foregroundFile.toXml(doc, "foreground_file"));
  element.appendChild(m_backgroundFile.toXml(doc, "background_file"));
  element.appendChild(m_originalBackgroundFile.toXml(doc, "original_background_file"));
  element.appendChild(m_automaskFile.toXml(doc, "automask"));
  element.appendChild(m_specklesFile.toXml(doc, "speckles"));
  element.appendChild(m_pictureZones.toXml(doc, "zones"));
  element.appendChild(m_fillZones.toXml(doc, "fill-zones"));
  return element;
}

}  // namespace output
