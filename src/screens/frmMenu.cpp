#include "screens/frmMenu.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "screens/Exercises.h"
#include "screens/frmGroteMensen.h"
#include "screens/frmInfo.h"
#include "screens/frmUitleg.h"

#include <QPushButton>

namespace {
using namespace frame;
constexpr unsigned Pick = flag::Border | flag::Hand;
constexpr const char* Things = "AFBEELDINGEN 2 : luister naar namen van dingen";
constexpr const char* Animals = "klik eens op een afbeelding en luister naar de naam van het dier en van zijn geluid";
constexpr ControlSpec kControls[] = {
    cmdEinde("&Stoppen"),
    {"cmdInfo", Kind::Button, 1680, 7440, 1575, 615, Lilac, kNoColour, {"Arial", 9.75, true}, flag::Coloured, "&INFO PROGRAMMA"},
    {"cmdMuziek", Kind::Button, 360, 7440, 1215, 615, Lilac, kNoColour, {"Arial", 9.75, true}, flag::Coloured, "&MUZIEK AAN / UIT"},
    {"Label1", Kind::Label, 10680, 5040, 1335, 975, 0x00404040, 0x0080FFFF, {"Arial", 20.25, true}, Pick | flag::Centre, "extra ????", Animals},
    {"img10", Kind::Picture, 10680, 6480, 1335, 975, kNoColour, kNoColour, {}, Pick, "", "VORM WOORDEN : sleep de letters en maak het woord", ":/stored/menu/img10.svg"},
    {"img9", Kind::Picture, 8400, 6720, 1215, 975, kNoColour, kNoColour, {}, Pick, "", Things, ":/stored/menu/img9.svg"},
    {"img8", Kind::Picture, 7440, 5400, 1335, 975, kNoColour, kNoColour, {}, Pick, "", Things, ":/stored/menu/img8.svg"},
    {"img2", Kind::Picture, 3000, 2880, 1215, 975, kNoColour, kNoColour, {}, Pick, "", "AFBEELDINGEN 1 : luister naar dierennamen (en hun geluiden)", ":/stored/menu/img2.svg"},
    {"img7", Kind::Picture, 4200, 5160, 1335, 975, kNoColour, kNoColour, {}, Pick, "", "luister en ontdek de SEIZOENEN van een jaar", ":/stored/menu/img7.svg"},
    {"img6", Kind::Picture, 7560, 3840, 1215, 975, kNoColour, kNoColour, {}, Pick, "", "luister en ontdek de MAANDEN van een jaar", ":/stored/menu/img6.svg"},
    {"img5", Kind::Picture, 10200, 3240, 1215, 975, kNoColour, kNoColour, {}, Pick, "", "luister en ontdek de DAGEN van de week", ":/stored/menu/img5.svg"},
    {"img4", Kind::Picture, 9600, 1440, 1305, 1020, kNoColour, kNoColour, {}, Pick, "", "luister en ontdek de KLEUREN", ":/stored/menu/img4.svg"},
    {"img3", Kind::Picture, 5520, 2640, 1260, 1020, kNoColour, kNoColour, {}, Pick, "", "TOETSENBORD 2 : luister naar de hoofdletters en kleine letters", ":/stored/menu/img3.svg"},
    {"img1", Kind::Picture, 480, 2760, 1260, 1020, kNoColour, kNoColour, {}, Pick, "", "TOETSENBORD 1 : luister naar de letters en cijfers", ":/stored/menu/img1.svg"},
    {"lblNaam", Kind::Label, 480, 720, 8415, 495, Green, DarkRed, {"Arial", 18, true}, 0, "Klik op een afbeelding om dat deel te beginnen."},
    banner(480, 735),
    {"pic1", Kind::Picture, 480, 1200, 12360, 6525, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/menu/achtergrond.svg"},
};
constexpr ScreenLayout kLayout{"TOLVANK", Green, kControls};
}

frmMenu::frmMenu(Program& program) : Screen(program, kLayout)
{
    for (const Exercise& e : exercises()) {
        auto open = [this, &e] { this->program().navigate(*this, *new frmUitleg(this->program(), e)); };
        if (PictureBox* box = qobject_cast<PictureBox*>(control(e.menuControl)))
            connect(box, &PictureBox::clicked, this, open);
        else
            connect(label(e.menuControl), &ClickLabel::clicked, this, open);
    }
    connect(button("cmdMuziek"), &QPushButton::clicked, this, &frmMenu::cmdMuziek_Click);
    connect(button("cmdInfo"), &QPushButton::clicked, this, &frmMenu::cmdInfo_Click);
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmMenu::cmdEinde_Click);
    frmGroteMensen::guard(*this);
}

void frmMenu::open(Screen& from) { from.program().navigate(from, *new frmMenu(from.program())); }

void frmMenu::cmdMuziek_Click() { program().session().MuziekAanUit(); }

void frmMenu::cmdInfo_Click() { program().navigate(*this, *new frmInfo(program(), this), Program::Leave::Hide); }

void frmMenu::cmdEinde_Click() { program().navigate(*this, *program().start()); }
