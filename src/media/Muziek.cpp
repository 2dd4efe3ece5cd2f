#include "media/Muziek.h"

#include "media/MediaPaths.h"
#include "media/MediaPlayer.h"

namespace Muziek {

void LaadMuziek(MediaPlayer& mediaPlayer1) { mediaPlayer1.setFileName(mediapaths::sound(Folder::Geluid, "zorba.mid")); }

void StartMuziek(MediaPlayer& mediaPlayer1)
{
    LaadMuziek(mediaPlayer1);
    mediaPlayer1.play();
}

}
