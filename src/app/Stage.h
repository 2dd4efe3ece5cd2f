#pragma once
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class Program;
class Screen;

// The one window that shows the current screen, full screen, with the
// screen's caption as its title and no minimise or maximise button: a child leaves a
// screen only through its own buttons, and the window stays where the child
// is (one minimised anyway comes back at once). Closing it from the window
// manager asks the stop question, as "&Stoppen" does; a stage window
// destroyed from outside ends the program, as the closing screen does.
class Stage : public QWidget, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit Stage(Program& program);
    ~Stage() override;
    // Puts a screen on the stage, shows it and runs its load handler.
    void show(Screen& screen);
    // The screen in front, if any.
    Screen* current() const;
    // Full screen, shown, in front and active again, once the events of the
    // moment have run (and never while a message box is open). Also what
    // another start of the program asks for.
    void comeBack();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    // The keyboard asked back when the X server gave it to no window of ours;
    // `clickTime`: the X time of a click on the stage that calls for it, if one did.
    void keyboardBack(quint32 clickTime = 0);
    bool coversScreen() const;
    class KeyPreview;
    Program& program_;
    KeyPreview* keys_;
    bool comingBack_ = false;
};
