#include "screens/frmUitleg.h"

#include "app/Program.h"

#include <QPushButton>
#include <array>
#include <map>
#include <memory>

struct UitlegRow {
    ScreenId id;
    const char* number;
    const char* instruction;
    std::uint32_t colour;
    int width, height;
    const char* man;  // the man's picture, in this screen's suit colour
    bool togglesMusic;
    ScreenId opens;
};

namespace {
using namespace frame;
constexpr const char* Listen = "klik eens op een afbeelding en luister dan naar de naam van die afbeelding";
constexpr UitlegRow kRows[] = {
    {ScreenId::Uitleg1, "1", "tik eens op je toetsenbord op de lettertoetsen of op de cijfertoetsen", 0x00C00000, 10575, 3975, ":/stored/uitleg/uitleg1.svg", true, ScreenId::Toetsenbord},
    {ScreenId::Uitleg2, "2", Listen, 0x000040C0, 11055, 3975, ":/stored/uitleg/uitleg2.svg", false, ScreenId::Foto1},
    {ScreenId::Uitleg3, "3", "hoofdletters en kleine letters : tik op je toetsenbord op de lettertoetsen", 0x00808000, 11415, 3975, ":/stored/uitleg/uitleg3.svg", true, ScreenId::Toetsenbord2},
    {ScreenId::Uitleg4, "4", "klik op de gekleurde vakjes en ontdek daarna de kleuren", 0x00800080, 10935, 3135, ":/stored/uitleg/uitleg4.svg", true, ScreenId::Kleuren},
    {ScreenId::Uitleg5, "5", "klik op de nummers 1 tot 7 en ontdek de dagen van de week", 0x00008000, 11295, 3255, ":/stored/uitleg/uitleg5.svg", true, ScreenId::Dagen},
    {ScreenId::Uitleg6, "6", "klik op de nummers 1 tot 12 en ontdek daarna de maanden van het jaar", 0x00008080, 11175, 3855, ":/stored/uitleg/uitleg6.svg", true, ScreenId::Maanden},
    {ScreenId::Uitleg7, "7", "klik op de nummers 1 tot 4 en ontdek de seizoenen", 0x00404080, 11055, 3855, ":/stored/uitleg/uitleg7.svg", true, ScreenId::Seizoen},
    {ScreenId::Uitleg8, "8", Listen, 0x00808000, 11175, 3975, ":/stored/uitleg/uitleg8.svg", true, ScreenId::Foto2},
    {ScreenId::Uitleg9, "9", Listen, 0x00008080, 11175, 3975, ":/stored/uitleg/uitleg9.svg", true, ScreenId::Foto2c},
    {ScreenId::Uitleg10, "10", "sleep de letters met de muis naar de vakjes en maak het woord van de afbeelding", 0x00004080, 11175, 3975, ":/stored/uitleg/uitleg10.svg", true, ScreenId::Woorden},
    {ScreenId::Uitleg11, "11", "klik eens op een afbeelding en luister naar de naam van het dier en van zijn geluid", 0x00FF8080, 11295, 3975, ":/stored/uitleg/uitleg11.svg", true, ScreenId::Dieren},
};

const UitlegRow& rowFor(ScreenId id)
{
    for (const UitlegRow& row : kRows)
        if (row.id == id) return row;
    return kRows[0];
}

// Each screen's table differs only in the heading's name, the instruction and the man.
struct UitlegLayout {
    QByteArray caption;
    std::array<ControlSpec, 4> controls;
    ScreenLayout layout;
    explicit UitlegLayout(const UitlegRow& row)
        : caption(QByteArray("TOLVANK ------> UITLEG ") + row.number),
          controls{{cmdEinde("&Verder"),
                    {row.id == ScreenId::Uitleg2 ? "Label2" : "Label1", Kind::Label, 4200, 720, 6135, 1815, Grey, Navy,
                     {"Arial", 24, true}, flag::Centre | flag::Fit,
                     "Lees eerst je opdracht voor het volgende scherm. Klik daarna op 'Verder'."},
                    {"Image1", Kind::Picture, 1080, 0, 3015, 3255, kNoColour, kNoColour, {}, 0, "", nullptr, row.man},
                    {"lblLetter", Kind::Label, 360, 3360, row.width, row.height, Grey, row.colour,
                     {"Script MT Bold", 48, true}, flag::Centre | flag::Fit, row.instruction}}},
          layout{caption.constData(), Grey, controls}
    {
    }
};

const ScreenLayout& layoutFor(ScreenId id)
{
    static std::map<ScreenId, std::unique_ptr<UitlegLayout>> layouts;
    auto& slot = layouts[id];
    if (!slot) slot = std::make_unique<UitlegLayout>(rowFor(id));
    return slot->layout;
}
}

frmUitleg::frmUitleg(Program& program, ScreenId id) : Screen(program, layoutFor(id)), row_(rowFor(id))
{
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmUitleg::cmdEinde_Click);
}

void frmUitleg::cmdEinde_Click()
{
    if (row_.togglesMusic) program().MuziekAanUit();
    program().navigate(*this, row_.opens);
}
