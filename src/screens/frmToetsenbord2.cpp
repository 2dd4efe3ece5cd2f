#include "screens/frmToetsenbord2.h"

namespace {
using namespace frame;
constexpr FontSpec Script72{"Script MT Bold", 72, true};
// The banner lies in front of the classroom here.
constexpr ControlSpec kControls[] = {
    cmdEinde("&Sluiten"),
    {"lblLetter", Kind::Label, 3960, 2760, 2055, 1935, Grey, Navy, Script72, flag::Border | flag::Centre},
    {"lblLetter2", Kind::Label, 6120, 2760, 2055, 1935, Grey, DarkRed, Script72, flag::Border | flag::Centre},
    banner(360, 735),
    {"img1", Kind::Picture, 360, 480, 11385, 6885},
};
constexpr ScreenLayout kLayout{"TOLVANK", Green, kControls};
constexpr KeyboardExerciseRow kRow{kLayout, "klas1.gif", false, true, "Enkel de lettertoetsen gebruiken !"};
}

frmToetsenbord2::frmToetsenbord2(Program& program) : KeyboardExercise(program, kRow) {}
