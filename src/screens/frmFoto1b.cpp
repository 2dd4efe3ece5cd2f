#include "screens/frmFoto1b.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "media/MediaPaths.h"
#include "screens/PictureClicks.h"

#include <QPushButton>

namespace {
using namespace frame;
constexpr std::uint32_t Yellow = 0x0000FFFF;
constexpr ControlSpec kControls[] = {
    cmdEinde("&Sluiten"),
    banner(360, 615),
    {"img1", Kind::Picture, 3480, 720, 8280, 6615, kNoColour, kNoColour, {}, flag::Border},
    // The names are written before the screen is first placed, so a long one
    // ("schaap" in the print font) widens its label into the gap before the picture.
    {"lblKleur2", Kind::Label, 360, 2400, 2895, 1335, Green, DarkRed, {"Script MT Bold", 48, true}, flag::AutoSize},
    {"lblKleur3", Kind::Label, 360, 4320, 2895, 1335, Green, Navy, {"Arial", 48}, flag::AutoSize},
    {"Label3", Kind::Label, 240, 6000, 3135, 495, Green, DarkRed, {"Arial", 18, true}, 0, "Klik ook eens op :"},
    {"Command1", Kind::Button, 960, 6600, 1695, 615, Yellow, kNoColour, {"Arial", 18, true}, flag::Coloured, "geluid ?"},
};
constexpr ScreenLayout kLayout{"TOLVANK", Green, kControls};

struct Animal {
    const char* number;  // as the grid stores it in txtKeuze
    const char* name;
    const char* picture;  // in Beeld2
    const char* spoken;   // in Geluid
    const char* call;     // in Geluid
};
constexpr Animal kDieren[] = {
    {"1", "aap", "aap.jpg", "aap.mp3", "aap.wav"},
    {"2", "beer", "beer.jpg", "beer.mp3", "beer.wav"},
    {"3", "bij", "bij.jpg", "bij.mp3", "bij.wav"},
    {"4", "duif", "duif.jpg", "duif.mp3", "duif.wav"},
    {"5", "eend", "eend.jpg", "eend.mp3", "eend.wav"},
    {"6", "ezel", "ezel.jpg", "ezel.mp3", "ezel.wav"},
    {"7", "gans", "gans.jpg", "gans.mp3", "gans.wav"},
    {"8", "hond", "hond.jpg", "hond.mp3", "hond.wav"},
    {"9", "haan", "haan.jpg", "haan.mp3", "haan.wav"},
    {"10", "kikker", "kikker.jpg", "kikker.mp3", "kikker.wav"},
    {"11", "koe", "koe.jpg", "koe.mp3", "koe.wav"},
    {"12", "leeuw", "leeuw.jpg", "leeuw.mp3", "leeuw.wav"},
    {"13", "muis", "muis.jpg", "muis.mp3", "muis.wav"},
    {"14", "merel", "merel.jpg", "merel.mp3", "merel.wav"},
    {"15", "olifant", "olifant.jpg", "olifant.mp3", "olifant.wav"},
    {"16", "paard", "paard.jpg", "paard.mp3", "paard.wav"},
    {"17", "reiger", "reiger.jpg", "reiger.mp3", "reiger.wav"},
    {"18", "schaap", "schaap.jpg", "schaap.mp3", "schaap.wav"},
    {"19", "tijger", "tijger.jpg", "tijger.mp3", "tijger.wav"},
    {"20", "uil", "uil.jpg", "uil.mp3", "uil.wav"},
    {"21", "varken", "varken.jpg", "varken.mp3", "varken.wav"},
    {"22", "wesp", "wesp.jpg", "wesp.mp3", "wesp.wav"},
    {"23", "wolf", "wolf.jpg", "wolf.mp3", "wolf.wav"},
    {"24", "zwaan", "zwaan.jpg", "zwaan.mp3", "zwaan.wav"},
};
}

frmFoto1b::frmFoto1b(Program& program) : Screen(program, kLayout), MediaPlayer1(addPlayer(PlayerKind::Word))
{
    connect(button("Command1"), &QPushButton::clicked, this, &frmFoto1b::Command1_Click);
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmFoto1b::cmdEinde_Click);
}

void frmFoto1b::Form_Load()
{
    LaadFoto();
    ToonNaam();
    KopieerNaam();
    SpeelNaam();
}

// Every procedure compares the picture number with every row, as text, and
// acts on the row that matches.
void frmFoto1b::LaadFoto()
{
    const QString number = keuze(*this);
    for (const Animal& animal : kDieren)
        if (number == QLatin1String(animal.number)) loadPicture(picture("img1"), "Beeld2", QString::fromUtf8(animal.picture));
}

QString frmFoto1b::photoPath(const QString& number)
{
    for (const Animal& animal : kDieren)
        if (number == QLatin1String(animal.number))
            return mediapaths::picture(QStringLiteral("Beeld2"), QString::fromUtf8(animal.picture));
    return {};
}

void frmFoto1b::ToonNaam()
{
    const QString number = keuze(*this);
    for (const Animal& animal : kDieren)
        if (number == QLatin1String(animal.number)) label("lblKleur2")->setText(QString::fromUtf8(animal.name));
}

void frmFoto1b::KopieerNaam() { label("lblKleur3")->setText(label("lblKleur2")->text()); }

void frmFoto1b::SpeelNaam()
{
    const QString number = keuze(*this);
    for (const Animal& animal : kDieren)
        if (number == QLatin1String(animal.number))
            MediaPlayer1.setFileName(mediapaths::sound(QStringLiteral("Geluid"), QString::fromUtf8(animal.spoken)));
    MediaPlayer1.play();
}

void frmFoto1b::Command1_Click()
{
    const QString number = keuze(*this);
    for (const Animal& animal : kDieren)
        if (number == QLatin1String(animal.number))
            MediaPlayer1.setFileName(mediapaths::sound(QStringLiteral("Geluid"), QString::fromUtf8(animal.call)));
    MediaPlayer1.play();
}

void frmFoto1b::cmdEinde_Click()
{
    program().MuziekAanUit();
    program().navigate(*this, ScreenId::Foto1);
}
