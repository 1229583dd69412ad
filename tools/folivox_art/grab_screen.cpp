// Saves a screenshot of the whole X display as PNG, for checking the look under Xvfb.
// Build: g++ -std=c++17 -fPIC grab_screen.cpp $(pkg-config --cflags --libs Qt5Gui) -o grab_screen
// Run:   DISPLAY=:99 ./grab_screen shot.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || QGuiApplication::primaryScreen() == nullptr) return 2;
  return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1])) ? 0
                                                                                               : 1;
}
