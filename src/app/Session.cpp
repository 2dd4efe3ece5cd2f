/*
 * Holds the tune's player and one flag, resume_, which carries from pauseMusic() to resumeMusic()
 * whether the tune was playing.
 */
#include "app/Session.h"

#include "media/MediaPlayer.h"
#include "media/Muziek.h"

Session::Session() = default;
Session::~Session() = default;

void Session::startMusic(std::unique_ptr<MediaPlayer> player, bool wanted)
{
    music_ = std::move(player);
    resume_ = false;
    if (wanted) Muziek::StartMuziek(*music_);
    else Muziek::LaadMuziek(*music_);
}

void Session::endMusic()
{
    music_.reset();
    resume_ = false;
}

bool Session::playing() const { return music_ && music_->playState() == MediaPlayer::Playing; }

void Session::MuziekAanUit()
{
    if (!music_) return;
    // The button overrules a pending resume: a later resumeMusic() leaves the choice made here
    // alone.
    resume_ = false;
    if (playing()) music_->stop();
    else music_->play();
}

void Session::pauseMusic()
{
    // Noted before the stop, since playing() asks the player itself.
    resume_ = playing();
    if (resume_) music_->stop();
}

void Session::lowerMusic(bool lowered)
{
    if (music_) music_->lower(lowered);
}

void Session::resumeMusic()
{
    if (resume_ && music_) music_->play();
    resume_ = false;
}
