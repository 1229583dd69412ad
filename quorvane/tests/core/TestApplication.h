#pragma once

class QApplication;

// The one application object of the test program, made on first use: results and signals are
// delivered by its event loop, and the panel widgets need a widget application.
QApplication& testApplication();
