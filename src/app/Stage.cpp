#include "app/Stage.h"

#include "app/Program.h"
#include "app/Screen.h"

#include <QCloseEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <xcb/xcb.h>

// The window manager is asked for a title and a close button only (the close
// button asks the stop question): naming the buttons we want is what tells it
// to offer no minimising or maximising. Some window managers (openbox) keep
// offering both anyway; full screen, the stage has no frame and no buttons at
// all, and nothing of the desktop beside it for a child to click.
// Key preview for the screens that take the keyboard: it watches the screen
// and each of its controls, so a key reaches the screen first whichever of
// them has the focus. Space and Enter never press a button and Alt+letter is
// a letter, not an accelerator. A modifier pressed alone is part of typing a
// character (digits sit on the Shift level of a Belgian keyboard), and a key
// held down does not repeat.
// The close request of most desktops. Where none takes it (i3, a kiosk) the
// stage takes it itself: the stop question, never a warning for a wrong key.
constexpr QKeyCombination kCloseKey{Qt::AltModifier, Qt::Key_F4};
// How long after the keyboard left the stage it looks where it went.
constexpr int kFocusSettleMs = 250;

class Stage::KeyPreview : public QObject {
public:
    explicit KeyPreview(Stage& stage) : QObject(&stage), stage_(stage) {}
    void watch(Screen& screen)
    {
        screen.installEventFilter(this);
        for (QWidget* control : screen.findChildren<QWidget*>()) control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        Screen* screen = stage_.current();
        if (!screen || !screen->takesKeys()) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.keyCombination() == kCloseKey) return false;
        event->accept();
        if (type == QEvent::KeyPress && !key.isAutoRepeat() && !modifierOnly(key.key()) && !inBurst(key, *screen))
            screen->keyDown(key);
        return true;
    }

private:
    // The same key pressed again at once after it changed the screen (a
    // child's double press on Enter) counts once, as a burst of clicks does:
    // the new screen does not take it.
    bool inBurst(const QKeyEvent& key, Screen& screen)
    {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // A key without a time (made up by a program, not typed) is never part of one.
        const bool burst = last_.set && key.timestamp() != 0 && key.key() == last_.key && key.timestamp() - last_.time <= quint64(interval) &&
                           last_.screen != &screen;
        if (burst) {
            last_.time = key.timestamp();
            return true;
        }
        last_ = {true, key.key(), key.timestamp(), &screen};
        return false;
    }
    struct Press {
        bool set = false;
        int key = 0;
        quint64 time = 0;
        QPointer<Screen> screen;
    } last_;
    static bool modifierOnly(int key)
    {
        switch (key) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
        case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock: case Qt::Key_NumLock:
            return true;
        default:
            return false;
        }
    }
    Stage& stage_;
};

namespace {
// The X server's connection; none on Wayland and offscreen (where Qt has
// the interface but no connection).
xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A request to the window manager about our window (EWMH), as a pager sends
// it; `property` names an atom it carries after the first number.
void askWindowManager(WId window, const char* name, quint32 first, quint32 second = 0, const char* property = nullptr)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atomNamed(connection, name);
    message.data.data32[0] = first;
    message.data.data32[1] = property ? atomNamed(connection, property) : second;
    message.data.data32[3] = property ? second : 0;  // _NET_WM_STATE: no second property, then the source
    if (message.type == XCB_ATOM_NONE) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Qt activates a window that is not mapped only once something else has
// mapped it again; the desktop shown (openbox) maps it for no one, and a
// workspace switched to (i3) or a program a desktop key started keeps the
// keyboard. The window manager is asked to activate it, as a pager does
// (honoured without focus-stealing checks), which brings its workspace back.
void askToBeActive(WId window) { askWindowManager(window, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME); }

// Full screen again where Qt takes it for full screen still: a window the
// window manager made floating (i3's scratchpad shown again) keeps the state
// but not the size.
void askForFullScreen(WId window) { askWindowManager(window, "_NET_WM_STATE", 1, 2, "_NET_WM_STATE_FULLSCREEN"); }

constexpr quint32 kEveryDesktop = 0xFFFFFFFF;

// On every desktop: switching desktops (openbox, xfwm4) leaves it in view.
void askForEveryDesktop(WId window) { askWindowManager(window, "_NET_WM_DESKTOP", kEveryDesktop, 2); }

xcb_atom_t desktopAtom()
{
    static const xcb_atom_t atom = atomNamed(x11Connection(), "_NET_WM_DESKTOP");
    return atom;
}

// Whether the window manager has the window on every desktop.
bool onEveryDesktop(WId window)
{
    xcb_connection_t* connection = x11Connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window), desktopAtom(), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const bool every = reply && xcb_get_property_value_length(reply) == 4 &&
                       *static_cast<const quint32*>(xcb_get_property_value(reply)) == kEveryDesktop;
    free(reply);
    return every;
}

// Whether the X server gives the keyboard to one of our windows (to `box`
// when one waits for an answer). Qt's own
// idea can lag behind it: a desktop key grabs the keyboard, and the focus
// that follows the grab may go to no window while Qt still takes its window
// for the active one.
bool keyboardOnUs(const QWidget* box)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return true;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!focus) return true;
    const xcb_window_t window = focus->focus;
    free(focus);
    // A box that waits for an answer blocks every other window of ours.
    if (box) return box->internalWinId() == window;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() == window) return true;
    return false;
}
}  // namespace

Stage::Stage(Program& program)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program),
      keys_(new KeyPreview(*this))
{
    setWindowTitle(QStringLiteral("TOLVANK"));
    setMinimumSize(320, 200);
    resize(1024, 700);
    // Qt's pixmap cache holds only the style's pieces (button faces and the
    // like; our pictures have a cache of their own), under names that include
    // the widget's palette: every screen built anew brings new palettes, so
    // new names. Qt 6.4 keeps the name of every piece the cache ever held,
    // even after the piece is gone (about 10 KB for each round through the
    // screens, without end), unless the piece could not be stored at all. So
    // nothing is stored: the style draws a button face afresh at each paint,
    // which costs microseconds.
    QPixmapCache::setCacheLimit(0);
    connect(new QShortcut(QKeySequence(kCloseKey), this), &QShortcut::activated, this, &QWidget::close);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Stage::~Stage() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void Stage::show(Screen& screen)
{
    if (screen.parentWidget() != this) screen.setParent(this);
    if (!isVisible()) {
        // Set here, not before the splash: an SVG icon loads a plugin.
        setWindowIcon(QIcon(QStringLiteral(":/stored/icon.svg")));
        // Without a window manager "full screen" means nothing: take the whole screen ourselves.
        if (QScreen* where = QGuiApplication::primaryScreen()) setGeometry(where->geometry());
        // Before the first load handler: a message it shows must have a window below it.
        showFullScreen();
        askForEveryDesktop(winId());
        windowHandle()->installEventFilter(this);
    }
    screen.setGeometry(rect());
    setWindowTitle(screen.caption());
    if (screen.takesKeys()) keys_->watch(screen);
    // Shown before its load handler runs, so that a message the handler
    // shows (a missing picture) comes over this screen, not the one left.
    // Nothing is painted in between unless such a message opens.
    screen.show();
    screen.raise();
    activateWindow();
    screen.load();
    screen.setFocus();  // a screen that wants a control focused names it as its focus proxy
    // A message box open meanwhile stays in front and keeps the keyboard.
    for (QWidget* box : findChildren<QWidget*>(QStringLiteral("messageBox"), Qt::FindDirectChildrenOnly)) {
        if (!box->isVisible()) continue;  // one answered, going
        screen.setEnabled(false);
        setWindowTitle(box->windowTitle());
        box->raise();
        box->setFocus();
    }
}

Screen* Stage::current() const
{
    const auto children = findChildren<Screen*>(Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

// Only where the X server says where the window is: a Wayland compositor places it itself.
bool Stage::coversScreen() const { return !x11Connection() || !screen() || geometry() == screen()->geometry(); }

void Stage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (Screen* s : findChildren<Screen*>(Qt::FindDirectChildrenOnly)) s->setGeometry(rect());
    if (!coversScreen()) comeBack();
}

void Stage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimised (by a key of the desktop) there would be no task bar to
    // bring it back; made smaller, it could leave the screen. A tiling window
    // manager (i3) takes full screen away while a message box is open: it is
    // asked for again once the box has gone and the stage is active.
    // The keyboard gone to no window of ours (a workspace switched to, a
    // program started by a desktop key) is asked back the same way.
    if ((event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange) &&
        (windowState() != Qt::WindowFullScreen || (x11Connection() && !QApplication::activeWindow()) || !coversScreen()))
        comeBack();
}

void Stage::comeBack()
{
    if (comingBack_ || !isVisible() || program_.ending()) return;
    comingBack_ = true;
    QTimer::singleShot(0, this, [this] {
        comingBack_ = false;
        // Asked while a box is open, a tiling window manager takes full
        // screen away again at once, round after round.
        if (program_.ending() || QApplication::activeModalWidget()) return;
        setWindowState(Qt::WindowFullScreen);
        QWidget::show();
        raise();
        activateWindow();
        if (!windowHandle()->isExposed() || !QApplication::activeWindow()) askToBeActive(winId());
        if (!coversScreen()) askForFullScreen(winId());
    });
}

void Stage::keyboardBack(quint32 clickTime)
{
    // To the box that waits for an answer, if one does, brought to this
    // desktop first (the stage is on every desktop, a box only on its own;
    // i3 may have put the box alone away).
    QWidget* box = QApplication::activeModalWidget();
    if (!isVisible() || program_.ending() || keyboardOnUs(box)) return;
    const WId window = (box ? box : this)->winId();
    if (box) askForEveryDesktop(window);
    askToBeActive(window);
    // A window manager that still takes the stage for the active window
    // ignores that request: xfwm4, when the keyboard went to its own window
    // during one of its grabs. After a click the keyboard is taken directly,
    // at the click's time, as the X conventions (ICCCM) let a client do.
    if (clickTime != XCB_CURRENT_TIME) {
        xcb_connection_t* connection = x11Connection();
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window), clickTime);
        xcb_flush(connection);
    }
}

bool Stage::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the stage wants the keyboard there too, once the window
    // manager has done what it does with a click. Seen on the window, before
    // the control under the mouse takes it (Qt reads clicks through XInput 2,
    // never as core events).
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress) {
        const auto time = quint32(static_cast<QMouseEvent*>(event)->timestamp());
        QTimer::singleShot(kFocusSettleMs, this, [this, time] { keyboardBack(time); });
    }
    return QWidget::eventFilter(watched, event);
}

void Stage::closeEvent(QCloseEvent* event)
{
    if (program_.ending()) {
        event->accept();
        return;
    }
    event->ignore();
    program_.askStop();
}

bool Stage::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t" || program_.ending() || !internalWinId()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_DESTROY_NOTIFY:
        // An X client may destroy our window outright (xdotool windowclose, a
        // task manager): no close request comes, and Qt would go on as if it
        // were there, the tune playing for no one. Qt's own destroying of it
        // happens only after the program has ended, or with a new window in
        // its place.
        if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == internalWinId()) program_.end();
        break;
    case XCB_FOCUS_OUT:
        // Left the stage or a box over it: looked at once the desktop's key
        // and what it started are done.
        QTimer::singleShot(kFocusSettleMs, this, [this] { keyboardBack(); });
        break;
    case XCB_PROPERTY_NOTIFY: {
        // Sent to one desktop by a key of the window manager's (openbox's
        // Shift+Alt+Right, xfwm4's Alt+F6): on every desktop again at once,
        // or the next desktop switch leaves it behind, where openbox never
        // activates it (it refuses activation on another desktop).
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == internalWinId() && notify->state == XCB_PROPERTY_NEW_VALUE &&
            notify->atom == desktopAtom() && !onEveryDesktop(internalWinId()))
            askForEveryDesktop(internalWinId());
        break;
    }
    case XCB_UNMAP_NOTIFY:
        // Taken off the screen by the window manager but not minimised: the
        // desktop shown ("show desktop" in openbox hides every window).
        if (static_cast<const xcb_unmap_notify_event_t*>(message)->window == internalWinId()) comeBack();
        break;
    default:
        break;
    }
    return false;
}
