#pragma once
// Keys pressed through the X server (XTest), as a real keyboard's arrive. Kept
// apart from Qt code: Xlib's names (Screen, KeyPress, None) clash with ours.
namespace xtest {
// Connects to $DISPLAY; false when there is no X server or it lacks XTest.
bool open();
// Presses (down) or releases the key with this X key code, and sends it at once.
void key(unsigned keycode, bool down);
}
