#pragma once

// Every screen that a move can lead to.
enum class ScreenId {
    Start, Menu, Einde, Info, Gebruik,
    Uitleg1, Uitleg2, Uitleg3, Uitleg4, Uitleg5, Uitleg6, Uitleg7, Uitleg8, Uitleg9, Uitleg10, Uitleg11,
    Toetsenbord, Toetsenbord2,
    Kleuren, Dagen, Maanden, Seizoen,
    Foto1, Foto1b, Dieren, Woorden,
    Foto2, Foto2b, Foto2c, Foto2d,
};
