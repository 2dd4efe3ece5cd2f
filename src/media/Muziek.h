#pragma once

class MediaPlayer;

// The background music. It keeps no state of its own: whether the tune plays
// is read from the start screen's player every time.
namespace Muziek {
void StartMuziek(MediaPlayer& mediaPlayer1);
void MuziekAanUit(MediaPlayer& mediaPlayer1);
}
