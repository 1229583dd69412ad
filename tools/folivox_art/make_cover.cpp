// Draws the splash-screen cover of Folivox (folivox/resources/images/cover.jpg).
// Build and run: g++ -std=c++17 -fPIC make_cover.cpp $(pkg-config --cflags --libs Qt5Gui) -o
// make_cover && QT_QPA_PLATFORM=offscreen ./make_cover ../../folivox/resources/images/cover.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return 2;
  QImage image(752, 564, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 752, 564);
  sky.setColorAt(0, QColor("#1F4FC4"));
  sky.setColorAt(1, QColor("#4C86F7"));
  painter.fillRect(image.rect(), sky);

  // A document camera over an open book, in flat shapes, drawn on a 960-wide plan.
  painter.save();
  painter.translate(0, 78);
  painter.scale(0.8, 0.8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 40));
  painter.drawEllipse(QPointF(700, 300), 260, 260);
  painter.setBrush(QColor("#F7F9FF"));
  QPainterPath book;
  book.moveTo(520, 420);
  book.cubicTo(580, 395, 650, 395, 700, 420);
  book.lineTo(700, 480);
  book.cubicTo(650, 455, 580, 455, 520, 480);
  book.closeSubpath();
  book.moveTo(700, 420);
  book.cubicTo(750, 395, 820, 395, 880, 420);
  book.lineTo(880, 480);
  book.cubicTo(820, 455, 750, 455, 700, 480);
  book.closeSubpath();
  painter.drawPath(book);
  painter.setBrush(QColor("#DDE6FB"));
  painter.drawRoundedRect(QRectF(600, 120, 24, 300), 10, 10);
  painter.drawRoundedRect(QRectF(600, 110, 160, 36), 14, 14);
  painter.setBrush(QColor("#10307E"));
  painter.drawEllipse(QPointF(730, 150), 22, 22);
  painter.setBrush(QColor(255, 255, 255, 70));
  QPainterPath beam;
  beam.moveTo(715, 170);
  beam.lineTo(745, 170);
  beam.lineTo(860, 410);
  beam.lineTo(560, 410);
  beam.closeSubpath();
  painter.drawPath(beam);
  painter.restore();

  painter.setPen(Qt::white);
  QFont title(QStringLiteral("DejaVu Sans"), 54, QFont::Bold);
  painter.setFont(title);
  painter.drawText(QPointF(44, 250), QStringLiteral("Folivox"));
  // The subtitle and the start-up line are drawn by the splash screen in the user's language.
  painter.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 85) ? 0 : 1;
}
