#include "app/Dialogs.h"

#include "app/Controls.h"
#include "app/GateDialog.h"
#include "app/Layout.h"
#include "app/Screen.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The window a box belongs to, so that the window manager keeps it above that
// one (a full-screen stage lies above ordinary windows): the active window, or
// else the program's visible window (while a screen loads, none is active yet).
QWidget* owner()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window) return w;
    return nullptr;
}

QMessageBox* makeBox(const QString& title, const QString& text)
{
    // A title and a close button only (no minimising what the child must
    // answer), above every window of the program, the splash included.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, owner(), flags);
    box->setTextFormat(Qt::PlainText);
    // Read from a child's chair at every screen size: the text and buttons
    // as large as the screens' own buttons on the full-screen stage.
    const QScreen* screen = box->parentWidget() ? box->parentWidget()->screen() : QGuiApplication::primaryScreen();
    const ScreenLayout canvas{};
    const double scale = screen ? std::min(screen->geometry().width() / double(canvas.canvasWidth),
                                           screen->geometry().height() / double(canvas.canvasHeight))
                                : 0.1;
    const QFont font = fontFor(frame::cmdEinde("").font, scale);
    box->setFont(font);
    auto* grid = static_cast<QGridLayout*>(box->layout());
    grid->addItem(new QSpacerItem(QFontMetrics(font).horizontalAdvance(title) * 2, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

// On Wayland only the compositor gives a window the keyboard, and not every
// one gives it back to the stage when a box closes (weston's kiosk shell
// waits for a click; it offers no way to ask for it). There the box is drawn
// inside the stage, which keeps the keyboard: a panel with the box's title
// over the dimmed screen, which takes no click or key while it is open.
bool insideTheStage() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void runInside(QMessageBox& box, QWidget& window)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isEnabled() && !w->isWindow()) disabled.emplace_back(w), w->setEnabled(false);
    QWidget dim(&window);
    dim.setGeometry(window.rect());
    dim.setAutoFillBackground(true);
    dim.setPalette(QPalette(QColor(0, 0, 0, 80)));
    QFrame panel(&window);
    panel.setFrameStyle(QFrame::Box | QFrame::Plain);
    panel.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* title = new QLabel(box.windowTitle(), &panel);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(box.font());
    title->setMargin(QFontMetrics(box.font()).height() / 4);
    title->setAutoFillBackground(true);
    setColour(title, QPalette::Window, bgr(frame::Navy));  // the banner's colour
    setColour(title, QPalette::WindowText, Qt::white);
    column->addWidget(title);
    box.setParent(&panel, Qt::SubWindow);
    column->addWidget(&box, 0, Qt::AlignHCenter);
    dim.show();
    panel.show();  // the box takes its size when shown
    panel.adjustSize();
    panel.move((window.width() - panel.width()) / 2, (window.height() - panel.height()) / 2);
    if (QPushButton* answer = box.defaultButton()) answer->setFocus();  // Enter and Escape answer it
    box.exec();
    box.setParent(nullptr);  // the caller owns it
    for (const QPointer<QWidget>& w : disabled)
        if (w) w->setEnabled(true);
    if (focus) focus->setFocus();
}

void run(QMessageBox& box)
{
    QWidget* below = box.parentWidget();
    if (below && insideTheStage()) return runInside(box, *below);
    box.exec();
    // Keys must reach the window below again.
    if (below) below->activateWindow();
}
}

Dialogs::Answer QtDialogs::askYesNo(const QString& title, const QString& text)
{
    std::unique_ptr<QMessageBox> box(makeBox(title, text));
    QPushButton* yes = box->addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("Nee"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    run(*box);
    return box->clickedButton() == yes ? Yes : No;
}

void QtDialogs::tell(const QString& title, const QString& text)
{
    std::unique_ptr<QMessageBox> box(makeBox(title, text));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    run(*box);
}

bool QtDialogs::askGrownUp()
{
    GateDialog gate(owner());
    return gate.exec() == QDialog::Accepted;
}
