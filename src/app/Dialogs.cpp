#include "app/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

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
    // Large enough to read from a child's chair, wide enough for the whole title.
    QFont font = box->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    box->setFont(font);
    auto* grid = static_cast<QGridLayout*>(box->layout());
    grid->addItem(new QSpacerItem(QFontMetrics(font).horizontalAdvance(title) * 2, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}
}

Dialogs::Answer QtDialogs::askYesNo(const QString& title, const QString& text)
{
    std::unique_ptr<QMessageBox> box(makeBox(title, text));
    QPushButton* yes = box->addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("Nee"), QMessageBox::NoRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    box->exec();
    return box->clickedButton() == yes ? Yes : No;
}

void QtDialogs::tell(const QString& title, const QString& text)
{
    std::unique_ptr<QMessageBox> box(makeBox(title, text));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->exec();
}
