#include "app/Dialogs.h"

#include "app/GateDialog.h"
#include "app/Layout.h"
#include "app/Screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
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

void run(QMessageBox& box)
{
    box.exec();
    // Keys must reach the window below again: not every desktop gives it the
    // focus back by itself (weston's kiosk shell waits for a click).
    if (QWidget* below = box.parentWidget()) below->activateWindow();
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
