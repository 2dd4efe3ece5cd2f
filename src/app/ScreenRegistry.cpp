/*
 * Turns a ScreenId into a newly built screen, so that a move needs only the id and not the class
 * behind it. A matching case allocates a fresh object on each call, and create() keeps no pointer
 * to it. Ids that differ only in what they show share a class and are told apart by a constructor
 * argument.
 */
#include "app/frmMenu.h"
#include "app/Program.h"
#include "screens/CalendarScreen.h"
#include "screens/frmDieren.h"
#include "screens/frmFoto1.h"
#include "screens/frmFoto1b.h"
#include "screens/frmFoto2.h"
#include "screens/frmGebruik.h"
#include "screens/frmInfo.h"
#include "screens/frmKleuren.h"
#include "screens/frmSeizoen.h"
#include "screens/frmToetsenbord.h"
#include "screens/frmToetsenbord2.h"
#include "screens/frmUitleg.h"
#include "screens/frmWoorden.h"

// Which screen type each id makes. The start and closing screens are made
// by the program itself (there is one start screen for the whole run).
Screen* Program::create(ScreenId id)
{
    switch (id) {
    case ScreenId::Menu: return new frmMenu(*this);
    case ScreenId::Info: return new frmInfo(*this);
    case ScreenId::Gebruik: return new frmGebruik(*this);
    // One class serves these eleven ids, so the id is passed on to tell it which was asked for.
    case ScreenId::Uitleg1: case ScreenId::Uitleg2: case ScreenId::Uitleg3: case ScreenId::Uitleg4:
    case ScreenId::Uitleg5: case ScreenId::Uitleg6: case ScreenId::Uitleg7: case ScreenId::Uitleg8:
    case ScreenId::Uitleg9: case ScreenId::Uitleg10: case ScreenId::Uitleg11:
        return new frmUitleg(*this, id);
    case ScreenId::Kleuren: return new frmKleuren(*this);
    case ScreenId::Dagen: return new CalendarScreen(*this, kDagen);
    case ScreenId::Maanden: return new CalendarScreen(*this, kMaanden);
    case ScreenId::Seizoen: return new frmSeizoen(*this);
    case ScreenId::Toetsenbord: return new frmToetsenbord(*this);
    case ScreenId::Toetsenbord2: return new frmToetsenbord2(*this);
    case ScreenId::Foto1: return new frmFoto1(*this);
    case ScreenId::Foto1b: return new frmFoto1b(*this);
    case ScreenId::Dieren: return new frmDieren(*this);
    case ScreenId::Woorden: return new frmWoorden(*this);
    case ScreenId::Foto2: case ScreenId::Foto2b: case ScreenId::Foto2c: case ScreenId::Foto2d:
        return new frmFoto2(*this, id);
    // Start and Einde have no case and give null, as would an id added to the enum without one.
    default: return nullptr;
    }
}
