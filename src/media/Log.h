#pragma once
#include <QLoggingCategory>

// What the program tells a grown-up who reads its output (a sound that will
// not play, no sound card, no microphone): "tolvank.media: ...".
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
