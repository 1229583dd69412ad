/*
 * Keeps by value the image parameters, seven file records and two zone sets of one page's output.
 * Either constructor fills the whole object, from the parts or from an XML element; with no
 * setters after that, the accessors read the parts and toXml() writes them.
 */
#pragma once

#include "output/OutputFileParams.h"
#include "output/OutputImageParams.h"
#include "zones/ZoneSet.h"

namespace output {

// What a page's output files were made from, and the files as they were written.
class OutputParams {
 public:
  // The seven file records share one type, as do the two zone sets, so the compiler accepts them
  // in any order: pass them as named here.
  OutputParams(const OutputImageParams& outputImageParams, const OutputFileParams& sourceFile,
               const OutputFileParams& outputFile, const OutputFileParams& foregroundFile,
               const OutputFileParams& backgroundFile,
               const OutputFileParams& originalBackgroundFile, const OutputFileParams& automaskFile,
               const OutputFileParams& specklesFile, const ZoneSet& pictureZones,
               const ZoneSet& fillZones);
  // Children by name; absent file records read as invalid.
  explicit OutputParams(const QDomElement& element);

  // The element belongs to doc, so pass the document it is to be placed in.
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  // This and the accessors below return references into the object, which end with it.
  const OutputImageParams& outputImageParams() const { return m_outputImageParams; }
  const OutputFileParams& sourceFileParams() const { return m_sourceFile; }
  const OutputFileParams& outputFileParams() const { return m_outputFile; }
  const OutputFileParams& foregroundFileParams() const { return m_foregroundFile; }
  const OutputFileParams& backgroundFileParams() const { return m_backgroundFile; }
  const OutputFileParams& originalBackgroundFileParams() const { return m_originalBackgroundFile; }
  const OutputFileParams& automaskFileParams() const { return m_automaskFile; }
  const OutputFileParams& specklesFileParams() const { return m_specklesFile; }
  const ZoneSet& pictureZones() const { return m_pictureZones; }
  const ZoneSet& fillZones() const { return m_fillZones; }

 private:
  OutputImageParams m_outputImageParams;
  OutputFileParams m_sourceFile;
  OutputFileParams m_outputFile;
  OutputFileParams m_foregroundFile;
  OutputFileParams m_backgroundFile;
  OutputFileParams m_originalBackgroundFile;
  OutputFileParams m_automaskFile;
  OutputFileParams m_specklesFile;
  ZoneSet m_pictureZones;
  ZoneSet m_fillZones;
};

}  // namespace output
