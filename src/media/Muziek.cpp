#include "media/Muziek.h"

#include "media/MediaPaths.h"
#include "media/MediaPlayer.h"

namespace Muziek {

void StartMuziek(MediaPlayer& mediaPlayer1)
{
    mediaPlayer1.setFileName(mediapaths::sound("Geluid", "zorba.mid"));
    mediaPlayer1.play();
}

void MuziekAanUit(MediaPlayer& mediaPlayer1)
{
    if (mediaPlayer1.playState() == MediaPlayer::Playing) {
        mediaPlayer1.stop();
        return;
    }
    // A second read: the tune may have ended (or be opening) since the first.
    if (mediaPlayer1.playState() == MediaPlayer::Stopped) mediaPlayer1.play();
}

}
