#pragma once
class QApplication;
// Loads the bundled fonts and gives the whole program their look and the
// Fusion style, so that it looks the same on every machine.
void installFonts(QApplication& app);
