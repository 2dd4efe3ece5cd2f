#pragma once

class MediaPlayer;

// The background tune: "zorba.mid" from Geluid, ten plays.
namespace Muziek {
// Assigns the tune; the player waits for Play.
void LaadMuziek(MediaPlayer& mediaPlayer1);
void StartMuziek(MediaPlayer& mediaPlayer1);
}
