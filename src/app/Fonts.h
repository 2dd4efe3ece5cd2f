#pragma once
class QApplication;
// Loads the bundled fonts and gives the whole program their look and the
// Fusion style, so that it looks the same on every machine.
void installFonts(QApplication& app);
// The same in two halves, so that the splash shows sooner: what the splash
// needs (the bold face, the style), then the rest once it is on the screen.
void installSplashFonts(QApplication& app);
void installRemainingFonts();
