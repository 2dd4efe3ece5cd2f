#pragma once
#include <QString>
#include <functional>
#include <span>

class Screen;

// The picture screens pass the clicked picture's number on through the start
// screen's txtKeuze, as text: handler N stores "N" there and then runs the
// screen's procedure, which reads the number back from txtKeuze.
// Each number names its picture control: "9" is img9.
void connectPictureClicks(Screen& screen, std::span<const char* const> numbers, std::function<void()> then);

// The picture number as the start screen holds it.
QString keuze(const Screen& screen);
