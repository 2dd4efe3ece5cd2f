#include "screens/TileScreen.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "media/MediaPaths.h"

#include <QPushButton>

TileScreen::TileScreen(Program& program, const TileTables& tables)
    : Screen(program, tables.layout), MediaPlayer2(addPlayer(PlayerKind::Word)), tables_(tables)
{
    for (const TileRow& row : tables.rows)
        connect(label(row.tile), &ClickLabel::clicked, this, [this, &row] { tileClicked(row); });
    connect(button("cmdEinde"), &QPushButton::clicked, this, &TileScreen::cmdEinde_Click);
}

void TileScreen::Form_Load()
{
    for (const StartPicture& start : tables_.startPictures)
        loadPicture(picture(start.control), "Beeld", QString::fromUtf8(start.file));
}

void TileScreen::showWords(const TileRow& row)
{
    label("lblKleur2")->setText(QString::fromUtf8(row.word));
    label("lblKleur3")->setText(QString::fromUtf8(row.word));
    label("lblKleur4")->setText(QString::fromUtf8(row.capitals));
}

void TileScreen::showPicture(const TileRow& row) { showFile(picture("img1"), row.picture); }

namespace {
QSize pixelsOf(const QWidget* w) { return (QSizeF(w->size()) * w->devicePixelRatioF()).toSize(); }
QString pathOf(const QString& file) { return mediapaths::picture(QStringLiteral("Beeld"), file); }
}

void TileScreen::showFile(PictureBox* box, const char* file)
{
    const QString name = QString::fromUtf8(file);
    const Picture ready = prepared_.take(pathOf(name), pixelsOf(box));
    if (ready.isNull()) {
        drawnForSize_.erase(box);
        loadPicture(box, "Beeld", name);
        return;
    }
    box->setPicture(ready);
    drawnForSize_[box] = name;
}

void TileScreen::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    for (const auto& [box, file] : drawnForSize_)
        if (Picture whole = Picture::load(pathOf(file), nullptr); !whole.isNull()) box->setPicture(whole);
    drawnForSize_.clear();
    QList<std::pair<QString, QSize>> wanted;
    for (const TileRow& row : tables_.rows) {
        wanted.append({pathOf(QString::fromUtf8(row.picture)), pixelsOf(picture("img1"))});
        if (row.tree) wanted.append({pathOf(QString::fromUtf8(row.tree)), pixelsOf(picture("img3"))});
    }
    // The prepared views are shown as they are (no drawing of their own), so
    // the screen holds every picture its tiles can show, ready, while it lives.
    prepared_.prepare(wanted);
}

void TileScreen::speakWordShown()
{
    showNow();
    // The word shown decides, not the tile clicked: with the tables both agree.
    const QString shown = label("lblKleur2")->text();
    for (const TileRow& row : tables_.rows)
        if (shown == QString::fromUtf8(row.word))
            MediaPlayer2.setFileName(mediapaths::sound(QStringLiteral("Geluid2"), QString::fromUtf8(row.sound)));
    MediaPlayer2.play();
}

void TileScreen::setColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = control->palette();
    pal.setColor(role, colour);
    control->setPalette(pal);
}

void TileScreen::cmdEinde_Click()
{
    program().MuziekAanUit();
    program().navigate(*this, ScreenId::Menu);
}
