#pragma once
// Keys and mouse buttons pressed through the X server (XTest), as a real
// keyboard's or mouse's arrive. Kept apart from Qt code: Xlib's names (Screen,
// KeyPress, None) clash with ours.
namespace xtest {
// Connects to $DISPLAY; false when there is no X server or it lacks XTest.
bool open();
// Presses (down) or releases the key with this X key code, and sends it at once.
void key(unsigned keycode, bool down);
// Moves the pointer to this point of the screen, and sends it at once.
void move(int x, int y);
// Presses (down) or releases mouse button 1, 2, 3..., and sends it at once.
void button(unsigned number, bool down);
}
