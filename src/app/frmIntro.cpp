#include "app/frmIntro.h"

#include "app/Program.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
using namespace frame;
constexpr FontSpec Small{"Arial", 9.75, true};
// FrameIntro lies at 240,240; the controls inside it are placed from its corner.
constexpr int F = 240;
constexpr ControlSpec kControls[] = {
    {"imgKorvex", Kind::Picture, F + 120, F + 240, 3495, 2175, kNoColour, kNoColour, {}, 0, "", nullptr, ":/stored/logo.svg"},
    {"Label3", Kind::Label, F + 3795, F + 240, 3300, 765, Grey, Red, {"Arial", 32.25, true}, flag::Centre | flag::AutoSize, "Tolvank"},
    {"lblVersion", Kind::Label, F + 4680, F + 2160, 1125, 285, Grey, Blue, {"Arial", 12, true}, flag::Centre | flag::AutoSize, "Versie 2.4"},
    {"lblIntro1", Kind::Label, F + 600, F + 2880, 6375, 255, Grey, Blue, Small, 0, " HET VOLGENDE SCHERM BEVAT INFORMATIE :"},
    {"lblIntro2", Kind::Label, F + 600, F + 3480, 6375, 255, Grey, Blue, Small, 0, " DEZE SOFTWARE IS \"FREEWARE\" (GRATIS)."},
    {"lblIntro3", Kind::Label, F + 600, F + 3720, 6375, 255, Grey, Blue, Small, 0, " KLIK OP DE KNOP \"INFO KORVEX\" VOOR UITLEG."},
    {"lblIntro4", Kind::Label, F + 600, F + 4200, 5055, 255, Grey, Blue, Small, 0, " WIL JE WETEN HOE HET PROGRAMMA WERKT ?"},
    {"lblIntro5", Kind::Label, F + 600, F + 4440, 5415, 255, Grey, Blue, Small, 0, " DAN KLIK JE OP DE KNOP \"INFO PROGRAMMA\". "},
    {"lblDank", Kind::Label, F + 600, F + 4800, 6495, 615, Grey, Red, Small, 0,
     "Met dank aan : de makers van Liberation Sans, Dancing Script, Fluent Emoji, eSpeak NG, MBROLA en TimGM6mb."},
    {"FrameIntro", Kind::Frame, 240, 240, 7200, 5730, Grey},
    {"Rand", Kind::Frame, 0, 0, 7665, 6270, Grey},
};
constexpr ScreenLayout kLayout{"TOLVANK", Grey, kControls, 7665, 6270};
}

frmIntro::frmIntro(Program& program) : Screen(program, kLayout)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QTimer::singleShot(3000, Qt::PreciseTimer, this, &frmIntro::Timer1_Timer);
}

void frmIntro::showCentred()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The same scale as the screens on the stage.
    const double scale = std::min(area.width() / 13200.0, area.height() / 8400.0);
    const QSize size = sizeAtScale(scale);
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    show();
}

void frmIntro::Timer1_Timer() { program().showStart(); }

void frmIntro::closeEvent(QCloseEvent* event)
{
    if (!program().ending()) event->ignore();
}
