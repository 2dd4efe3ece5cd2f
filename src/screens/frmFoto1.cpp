#include "screens/frmFoto1.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "media/PictureStore.h"
#include "screens/frmFoto1b.h"
#include "screens/frmMenu.h"

#include <QPushButton>

namespace {
using namespace frame;
// Four rows of six, numbered row by row; a few cells are wider or taller.
constexpr ControlSpec kControls[] = {
    cmdEinde("&Sluiten"),
    banner(360, 615),
    {"img1", Kind::Picture, 360, 720, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/aap.svg"},
    {"img2", Kind::Picture, 2280, 720, 1785, 1725, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/beer.svg"},
    {"img3", Kind::Picture, 4200, 720, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/bij.svg"},
    {"img4", Kind::Picture, 6120, 720, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/duif.svg"},
    {"img5", Kind::Picture, 8040, 720, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/eend.svg"},
    {"img6", Kind::Picture, 9960, 720, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/ezel.svg"},
    {"img7", Kind::Picture, 360, 2400, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/gans.svg"},
    {"img8", Kind::Picture, 2280, 2400, 1785, 1725, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/hond.svg"},
    {"img9", Kind::Picture, 4200, 2400, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/haan.svg"},
    {"img10", Kind::Picture, 6120, 2400, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/kikker.svg"},
    {"img11", Kind::Picture, 8040, 2400, 1785, 1725, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/koe.svg"},
    {"img12", Kind::Picture, 9840, 2400, 1905, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/leeuw.svg"},
    {"img13", Kind::Picture, 360, 4080, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/muis.svg"},
    {"img14", Kind::Picture, 2280, 4080, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/merel.svg"},
    {"img15", Kind::Picture, 4200, 4080, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/olifant.svg"},
    {"img16", Kind::Picture, 6120, 3960, 1785, 1845, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/paard.svg"},
    {"img17", Kind::Picture, 8040, 4080, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/reiger.svg"},
    {"img18", Kind::Picture, 9960, 4080, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/schaap.svg"},
    {"img19", Kind::Picture, 360, 5760, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/tijger.svg"},
    {"img20", Kind::Picture, 2280, 5760, 1905, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/uil.svg"},
    {"img21", Kind::Picture, 4200, 5760, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/varken.svg"},
    {"img22", Kind::Picture, 6120, 5760, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/wesp.svg"},
    {"img23", Kind::Picture, 8040, 5760, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/wolf.svg"},
    {"img24", Kind::Picture, 9960, 5760, 1785, 1605, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/foto1/zwaan.svg"},
};
constexpr ScreenLayout kLayout{"TOLVANK", Green, kControls};

}

frmFoto1::frmFoto1(Program& program) : Screen(program, kLayout)
{
    // The large picture is decoded while the button is still down (a child's
    // click lasts a tenth of a second or more), so the next screen has it ready.
    // Only the latest press counts.
    for (const Animal& animal : frmFoto1b::animals()) {
        PictureBox* box = picture(animal.control);
        connect(box, &PictureBox::clicked, this, [this, &animal] { OpenDier(animal); });
        connect(box, &PictureBox::pressed, this, [this, &animal] {
            this->program().pictures().prepare(this, {{frmFoto1b::photoPath(animal), {}}});
        });
    }
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmFoto1::cmdEinde_Click);
}

void frmFoto1::OpenDier(const Animal& animal) { program().navigate(*this, *new frmFoto1b(program(), animal)); }

void frmFoto1::cmdEinde_Click() { frmMenu::open(*this); }
