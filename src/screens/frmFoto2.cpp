#include "screens/frmFoto2.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "media/MediaPaths.h"
#include "screens/PictureClicks.h"

#include <QPushButton>
#include <array>
#include <map>
#include <memory>

namespace {
struct Thing {
    const char* number;  // as a click stores it in txtKeuze
    const char* name;    // also names its picture and its recording
};
using Set = std::array<Thing, 20>;

constexpr Set kPage1 = {{{"1", "appel"}, {"2", "bed"}, {"3", "clown"}, {"4", "deur"}, {"5", "emmer"},
                         {"6", "friet"}, {"7", "hand"}, {"8", "jurk"}, {"9", "kaas"}, {"10", "lamp"},
                         {"11", "mes"}, {"12", "noot"}, {"13", "oor"}, {"14", "pet"}, {"15", "raam"},
                         {"16", "schip"}, {"17", "trommel"}, {"18", "voet"}, {"19", "wekker"}, {"20", "zon"}}};
constexpr Set kPage2 = {{{"1", "anker"}, {"2", "boek"}, {"3", "cd"}, {"4", "duim"}, {"5", "eskimo"},
                         {"6", "fles"}, {"7", "hoed"}, {"8", "jas"}, {"9", "kast"}, {"10", "ladder"},
                         {"11", "melk"}, {"12", "oog"}, {"13", "pols"}, {"14", "ring"}, {"15", "stoel"},
                         {"16", "trein"}, {"17", "vaas"}, {"18", "wip"}, {"19", "xylofoon"}, {"20", "zetel"}}};
constexpr Set kPage3 = {{{"1", "ajuin"}, {"2", "boer"}, {"3", "broek"}, {"4", "cactus"}, {"5", "druif"},
                         {"6", "fiets"}, {"7", "heks"}, {"8", "kaars"}, {"9", "krant"}, {"10", "lepel"},
                         {"11", "plank"}, {"12", "riem"}, {"13", "schoen"}, {"14", "slot"}, {"15", "tas"},
                         {"16", "vat"}, {"17", "vuist"}, {"18", "wafel"}, {"19", "wolk"}, {"20", "zwaard"}}};
constexpr Set kPage4 = {{{"1", "ananas"}, {"2", "asbak"}, {"3", "bord"}, {"4", "brief"}, {"5", "bril"},
                         {"6", "brood"}, {"7", "cirkel"}, {"8", "citroen"}, {"9", "gitaar"}, {"10", "hark"},
                         {"11", "kam"}, {"12", "kers"}, {"13", "pijp"}, {"14", "schaats"}, {"15", "soep"},
                         {"16", "tomaat"}, {"17", "veer"}, {"18", "vork"}, {"19", "vuur"}, {"20", "wortel"}}};
}

struct ThingsPage {
    ScreenId id;
    const char* caption;  // of cmdEinde
    bool togglesMusic;    // on the way out of the pair
    ScreenId next;
    const Set& things;
};

namespace {
using namespace frame;
constexpr ThingsPage kPages[] = {
    {ScreenId::Foto2, "&Verder", false, ScreenId::Foto2b, kPage1},
    {ScreenId::Foto2b, "&Sluiten", true, ScreenId::Menu, kPage2},
    {ScreenId::Foto2c, "&Verder", false, ScreenId::Foto2d, kPage3},
    {ScreenId::Foto2d, "&Sluiten", true, ScreenId::Menu, kPage4},
};

const ThingsPage& pageFor(ScreenId id)
{
    for (const ThingsPage& page : kPages)
        if (page.id == id) return page;
    return kPages[0];
}

// Four rows of six; the middle of rows 2 and 3 holds the two name labels.
struct Place { const char* control; int left, top; };
constexpr Place kPlaces[20] = {
    {"img1", 360, 720},   {"img2", 2280, 720},  {"img3", 4200, 720},   {"img4", 6120, 720},
    {"img5", 8040, 720},  {"img6", 9960, 720},  {"img7", 360, 2400},   {"img8", 2280, 2400},
    {"img9", 8040, 2400}, {"img10", 9960, 2400}, {"img11", 360, 4080}, {"img12", 2280, 4080},
    {"img13", 8040, 4080}, {"img14", 9960, 4080}, {"img15", 360, 5760}, {"img16", 2280, 5760},
    {"img17", 4200, 5760}, {"img18", 6120, 5760}, {"img19", 8040, 5760}, {"img20", 9960, 5760},
};

constexpr const char* kNumbers[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// The pages share every position; only the pictures and the button's caption differ.
struct PageLayout {
    std::array<QByteArray, 20> pictures;
    std::array<ControlSpec, 24> controls;
    ScreenLayout layout;
    explicit PageLayout(const ThingsPage& page)
        : controls{{cmdEinde(page.caption),
                    banner(360, 615),
                    {"lblKleur2", Kind::Label, 4200, 2520, 3735, 1335, Green, DarkRed, {"Script MT Bold", 48, true}, flag::Centre},
                    {"lblKleur3", Kind::Label, 4200, 4080, 3735, 1335, Green, Navy, {"Arial", 48}, flag::Centre}}},
          layout{"TOLVANK", Green, controls}
    {
        for (int i = 0; i < 20; ++i) {
            pictures[i] = QByteArray(":/stored/foto2/") + page.things[i].name + ".svg";
            controls[4 + i] = {kPlaces[i].control, Kind::Picture, kPlaces[i].left, kPlaces[i].top, 1785, 1605,
                               kNoColour, kNoColour, {}, 0, "", nullptr, pictures[i].constData()};
        }
    }
};

const ScreenLayout& layoutFor(const ThingsPage& page)
{
    static std::map<ScreenId, std::unique_ptr<PageLayout>> layouts;
    auto& slot = layouts[page.id];
    if (!slot) slot = std::make_unique<PageLayout>(page);
    return slot->layout;
}
}

frmFoto2::frmFoto2(Program& program, ScreenId id)
    : Screen(program, layoutFor(pageFor(id))), page_(pageFor(id)), MediaPlayer1(addPlayer(PlayerKind::Word))
{
    connectPictureClicks(*this, kNumbers, [this] { ToonDing(); });
    connect(button("cmdEinde"), &QPushButton::clicked, this, &frmFoto2::cmdEinde_Click);
}

void frmFoto2::ToonDing()
{
    ToonNaam();
    KopieerNaam();
    SpeelNaam();
}

// Compares the picture number with every row of the page, as text.
void frmFoto2::ToonNaam()
{
    const QString number = keuze(*this);
    for (const Thing& thing : page_.things)
        if (number == QLatin1String(thing.number)) label("lblKleur2")->setText(QString::fromUtf8(thing.name));
}

void frmFoto2::KopieerNaam() { label("lblKleur3")->setText(label("lblKleur2")->text()); }

void frmFoto2::SpeelNaam()
{
    const QString number = keuze(*this);
    for (const Thing& thing : page_.things)
        if (number == QLatin1String(thing.number))
            MediaPlayer1.setFileName(mediapaths::sound(QStringLiteral("Geluid3"), QString::fromUtf8(thing.name) + ".mp3"));
    MediaPlayer1.play();
}

// The first page of a pair leads on to the second without touching the
// music; the second toggles it back on its way to the menu.
void frmFoto2::cmdEinde_Click()
{
    if (page_.togglesMusic) program().MuziekAanUit();
    program().navigate(*this, page_.next);
}
