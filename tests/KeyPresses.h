#pragma once
// Key presses as an X11 desktop delivers them (the data a QKeyEvent carries
// there), recorded under Xvfb with setxkbmap us, be, fr and de and xdotool.
#include <QKeyEvent>
#include <QMetaType>
#include <QString>

struct KeyPress {
    unsigned scan = 0;  // XKB key code: kernel key number + 8
    int key = 0;
    Qt::KeyboardModifiers modifiers = {};
    QString text;
    quint32 nativeModifiers = 0;  // X11 state: 0x1 Shift, 0x2 Caps Lock, 0x10 Num Lock
    bool autoRepeat = false;

    // The keysym, as X11 reports it: for a Latin-1 character its code point.
    quint32 keysym() const
    {
        return !text.isEmpty() && text[0].unicode() >= 0x20 && text[0].unicode() < 0x100 ? text[0].unicode() : 0;
    }
    QKeyEvent event(QEvent::Type type) const
    {
        return QKeyEvent(type, key, modifiers, scan, keysym(), nativeModifiers, text, autoRepeat);
    }
};
Q_DECLARE_METATYPE(KeyPress)

namespace presses {
constexpr quint32 ShiftState = 0x1, CapsState = 0x2, NumLockState = 0x10;
inline KeyPress key(unsigned scan, int qtKey, const char* text, Qt::KeyboardModifiers mods = {}, quint32 state = 0)
{
    return {scan, qtKey, mods, QString::fromUtf8(text), state};
}
inline KeyPress shifted(unsigned scan, int qtKey, const char* text)
{
    return key(scan, qtKey, text, Qt::ShiftModifier, ShiftState);
}
// The keypad with Num Lock on: digits.
inline KeyPress keypad(unsigned scan, int digit)
{
    const char text[] = {char('0' + digit), 0};
    return key(scan, Qt::Key_0 + digit, text, Qt::KeypadModifier, NumLockState);
}
// The keypad with Num Lock off: navigation keys.
inline KeyPress keypadOff(unsigned scan, int navigation) { return key(scan, navigation, "", Qt::KeypadModifier); }

inline const KeyPress Shift = key(50, Qt::Key_Shift, "", Qt::ShiftModifier);
inline const KeyPress Ctrl = key(37, Qt::Key_Control, "", Qt::ControlModifier);
inline const KeyPress Alt = key(64, Qt::Key_Alt, "", Qt::AltModifier);
inline const KeyPress AltGr = key(108, Qt::Key_AltGr, "", Qt::GroupSwitchModifier);
inline const KeyPress Space = key(65, Qt::Key_Space, " ");
inline const KeyPress Enter = key(36, Qt::Key_Return, "");
inline const KeyPress KeypadEnter = key(104, Qt::Key_Enter, "", Qt::KeypadModifier);
inline const KeyPress CapsLock = key(66, Qt::Key_CapsLock, "");
inline const KeyPress NumLock = key(77, Qt::Key_NumLock, "");
inline const KeyPress Tab = key(23, Qt::Key_Tab, "\t");
inline const KeyPress Escape = key(9, Qt::Key_Escape, "\x1b");
inline const KeyPress Backspace = key(22, Qt::Key_Backspace, "\b");
inline const KeyPress F1 = key(67, Qt::Key_F1, "");
inline const KeyPress Up = key(111, Qt::Key_Up, "");
inline const KeyPress KeypadPlus = key(86, Qt::Key_Plus, "+", Qt::KeypadModifier, NumLockState);

// Letters where US QWERTY has A, Q, Z and ";": the layouts move them about.
inline const KeyPress UsA = key(38, Qt::Key_A, "a");
}
