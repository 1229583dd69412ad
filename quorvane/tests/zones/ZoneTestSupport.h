/*
 * Gives the zone tests two small property classes, a factory that reads them back from XML, and an
 * editor that can stand alone or sit in a host window. Stored zones enter the editor at
 * construction as editable splines; each committed signal then copies the whole editable set into
 * `saved`, where tests look for results. HostedEditor puts such an editor in a shown, active
 * window and handles pending events, so that input can follow at once.
 */
#pragma once

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "HostWindow.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "interaction/DragHandler.h"
#include "interaction/ZoomHandler.h"
#include "zones/EditableZoneSet.h"
#include "zones/Property.h"
#include "zones/PropertyFactory.h"
#include "zones/ZoneEditorBase.h"
#include "zones/ZoneSet.h"

// A property with one number, registered as "test-number".
class TestNumberProperty : public Property {
 public:
  explicit TestNumberProperty(double value = 0) : value(value) {}
  Ptr clone() const override { return std::make_shared<TestNumberProperty>(value); }
  QDomElement toXml(QDomDocument& doc, const QString& name) const override {
    QDomElement element = doc.createElement(name);
    element.setAttribute("type", "test-number");
    // Seventeen significant digits bring any finite double back unchanged: 0.1 + 0.2 is written as
    // 0.30000000000000004, where six digits would give 0.3.
    element.setAttribute("value", QString::number(value, 'g', 17));
    return element;
  }
  static Ptr fromXml(const QDomElement& element) {
    return std::make_shared<TestNumberProperty>(element.attribute("value").toDouble());
  }
  double value;
};

// A second class, so that sets hold more than one.
class TestLabelProperty : public Property {
 public:
  explicit TestLabelProperty(QString text = QString()) : text(std::move(text)) {}
  Ptr clone() const override { return std::make_shared<TestLabelProperty>(text); }
  QDomElement toXml(QDomDocument& doc, const QString& name) const override {
    QDomElement element = doc.createElement(name);
    element.setAttribute("type", "test-label");
    element.setAttribute("text", text);
    return element;
  }
  static Ptr fromXml(const QDomElement& element) {
    return std::make_shared<TestLabelProperty>(element.attribute("text"));
  }
  QString text;
};

class TestPropertyFactory : public PropertyFactory {
 public:
  // The keys must equal the type attributes written by the two toXml() methods, or saved
  // properties would not find their creator.
  TestPropertyFactory() {
    registerCreator("test-number", &TestNumberProperty::fromXml);
    registerCreator("test-label", &TestLabelProperty::fromXml);
  }
};

// A zone editor as the output stage builds one: its zones are stored on every commit.
class TestZoneEditor : public ZoneEditorBase {
 public:
  TestZoneEditor(const QImage& image, const ImagePresentation& presentation,
                 const ZoneSet& stored = ZoneSet())
      : ZoneEditorBase(image, ImageOrPixmap(), presentation),
        m_dragHandler(*this),
        m_zoomHandler(*this),
        committed(&zones(), &EditableZoneSet::committed) {
    PropertySet defaults;
    defaults.locateOrReplace(std::make_shared<TestNumberProperty>(7));
    zones().setDefaultProperties(defaults);
    // The spy was connected in the initialiser list, so with direct connections it has counted a
    // commit before `saved` is renewed.
    QObject::connect(&zones(), &EditableZoneSet::committed, &zones(), [this] { storeZones(); });
    zoneInteractionHandler().makeLastFollower(*context().createDefaultInteraction());
    rootInteractionHandler().makeLastFollower(zoneInteractionHandler());
    rootInteractionHandler().makeLastFollower(m_dragHandler);
    rootInteractionHandler().makeLastFollower(m_zoomHandler);
    for (const Zone& zone : stored) {
      zones().addZone(std::make_shared<EditableSpline>(zone.spline()), zone.properties());
    }
  }

  void storeZones() {
    // Built anew each time, so a zone removed in the editor also leaves `saved`, and indices
    // follow the editor's order.
    ZoneSet set;
    for (const EditableZoneSet::Zone& zone : zones()) {
      set.add(Zone(ZoneSpline(*zone.spline()), *zone.properties()));
    }
    saved = set;
  }

  ZoneSet saved;

 private:
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;

 public:
  QSignalSpy committed;
};

inline QImage zoneEditorPage() {
  QImage image(800, 600, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::white);
  return image;
}

inline ZoneSet zoneEditorZones(std::initializer_list<QPolygonF> polygons) {
  ZoneSet set;
  for (const QPolygonF& polygon : polygons) {
    // Going through a ring keeps the points in the given order; a ZoneSpline made straight from a
    // polygon reverses them.
    EditableSpline ring;
    for (const QPointF& p : polygon) ring.appendVertex(p);
    set.add(Zone(ZoneSpline(ring)));
  }
  return set;
}

// An editor in the host's window, active so that its shortcuts work.
struct HostedEditor {
  explicit HostedEditor(const ZoneSet& stored = ZoneSet(),
                        const QTransform& presentation = QTransform(),
                        QImage image = zoneEditorPage()) {
    testApplication();
    editor = new TestZoneEditor(
        image, ImagePresentation(presentation, presentation.map(QPolygonF(QRectF(image.rect())))),
        stored);
    // The host takes ownership, so `editor` is a plain pointer that is not deleted here.
    host.showImageView(editor, FilterUiInterface::TRANSFER_OWNERSHIP);
    host.resize(900, 700);
    host.show();
    QApplication::setActiveWindow(&host);
    // Lets the show, resize and activation events run before a test maps points or sends input.
    QCoreApplication::processEvents();
  }
  QPoint widgetPixel(const QPointF& imagePoint) const {
    return view_input::pixelAt(editor->imageToWidget().map(imagePoint));
  }
  void key(Qt::Key key) {
    QTest::keyClick(editor->viewport(), key);
    QCoreApplication::processEvents();
  }
  // Sees committed zones only; index must be below saved.size(), as advancing past the end is
  // undefined.
  QPolygonF savedPolygon(size_t index) const {
    auto it = editor->saved.begin();
    std::advance(it, index);
    return it->spline().toPolygon();
  }

  // Declared before host because members are built in this order and a widget needs an existing
  // application.
  QApplication& app = testApplication();
  HostWindow host;
  TestZoneEditor* editor;
};
