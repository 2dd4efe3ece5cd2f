#include "screens/frmStart.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "screens/frmGebruik.h"
#include "screens/frmGroteMensen.h"
#include "screens/frmInfo.h"
#include "screens/frmMenu.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
using namespace frame;
constexpr ControlSpec kControls[] = {
    {"cmdVerder", Kind::Button, 1080, 3720, 2175, 735, 0x0000FFFF, kNoColour, {"Arial", 20.25, true}, flag::Coloured, "&Start"},
    {"cmdKorvex", Kind::Button, 360, 7440, 1095, 615, Lilac, kNoColour, {"Arial", 9.75, true}, flag::Coloured, " INFO &KORVEX"},
    {"cmdInfo", Kind::Button, 1560, 7440, 1575, 615, Lilac, kNoColour, {"Arial", 9.75, true}, flag::Coloured, "&INFO PROGRAMMA"},
    {"txtNaam", Kind::TextBox, 600, 2280, 3135, 495, 0x00C0FFFF, 0x00800080, {"Arial", 15.75, true}, flag::Centre, "", nullptr, nullptr, 15},
    cmdEinde("&Stoppen"),
    {"pic1", Kind::Picture, 3960, 720, 7800, 6885},
    banner(480, 735),
    {"lblNaam", Kind::Label, 360, 1200, 3735, 855, Green, DarkRed, {"Arial", 18, true}, flag::Fit, "   1.  Dag vriendje.      Vul even je naam in."},
    {"Label3", Kind::Label, 360, 3000, 3855, 495, Green, DarkRed, {"Arial", 18, true}, flag::Centre | flag::Fit, "2. Klik dan even op :"},
};
constexpr ScreenLayout kLayout{"TOLVANK", Green, kControls};
}

frmStart::frmStart(Program& program)
    : Screen(program, kLayout),
      txtNaam(textBox("txtNaam"))
{
    connect(txtNaam, &QLineEdit::textChanged, this, [this](const QString& naam) { this->program().session().naam = naam; });
    connect(button("cmdVerder"), &QPushButton::clicked, this, &frmStart::cmdVerder_Click);
    connect(button("cmdInfo"), &QPushButton::clicked, this, &frmStart::cmdInfo_Click);
    connect(button("cmdKorvex"), &QPushButton::clicked, this, &frmStart::cmdKorvex_Click);
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmStart::cmdEinde_Click);
    frmGroteMensen::guard(*this);
    setFocusProxy(txtNaam);  // the child can type a name at once
}

void frmStart::Form_Load()
{
    program().session().startMusic(program().players().create(PlayerKind::Music), program().settings().musicAtStart());
    loadPicture(picture("pic1"), "Beeld", QStringLiteral("lezen.gif"));
}

void frmStart::cmdVerder_Click() { program().navigate(*this, *new frmMenu(program()), Program::Leave::Hide); }

void frmStart::cmdInfo_Click() { program().navigate(*this, *new frmInfo(program(), this), Program::Leave::Hide); }

void frmStart::cmdKorvex_Click() { program().navigate(*this, *new frmGebruik(program()), Program::Leave::Hide); }

void frmStart::cmdEinde_Click() { program().askStop(); }
