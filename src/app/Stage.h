#pragma once
#include <QPointer>
#include <QWidget>

class Program;
class Screen;

// The one window that shows the current screen, full screen, with the
// screen's caption as its title and no minimise or maximise button: a child leaves a
// screen only through its own buttons, and the window stays where the child
// is (one minimised anyway comes back at once). Closing it from the window
// manager asks the stop question, as "&Stoppen" does.
class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(Program& program);
    // Puts a screen on the stage, runs its load handler and shows it.
    void show(Screen& screen);
    // The screen in front, if any.
    Screen* current() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class KeyPreview;
    Program& program_;
    KeyPreview* keys_;
};
