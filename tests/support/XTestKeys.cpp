#include "support/XTestKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
Display* g_display = nullptr;
}

bool xtest::open()
{
    if (!g_display) g_display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    return g_display && XTestQueryExtension(g_display, &event, &error, &major, &minor);
}

void xtest::key(unsigned keycode, bool down)
{
    XTestFakeKeyEvent(g_display, keycode, down ? True : False, CurrentTime);
    XFlush(g_display);
}

void xtest::move(int x, int y)
{
    XTestFakeMotionEvent(g_display, -1, x, y, CurrentTime);
    XFlush(g_display);
}

void xtest::button(unsigned number, bool down)
{
    XTestFakeButtonEvent(g_display, number, down ? True : False, CurrentTime);
    XFlush(g_display);
}
