#include "media/AudioThread.h"

AudioThread::AudioThread(std::function<void()> idle) : idle_(std::move(idle)), thread_([this] { loop(); }) {}

AudioThread::~AudioThread()
{
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AudioThread::post(std::function<void()> command)
{
    {
        std::lock_guard guard(lock_);
        commands_.push_back(std::move(command));
    }
    wake_.notify_one();
}

void AudioThread::loop()
{
    std::unique_lock guard(lock_);
    for (;;) {
        const auto ready = [this] { return ending_ || !commands_.empty(); };
        if (idleAt_) {
            if (!wake_.wait_until(guard, *idleAt_, ready)) {
                idleAt_.reset();
                guard.unlock();
                idle_();
                guard.lock();
                continue;
            }
        } else {
            wake_.wait(guard, ready);
        }
        if (commands_.empty()) return;  // ending, all done
        std::function<void()> command = std::move(commands_.front());
        commands_.pop_front();
        guard.unlock();
        command();
        guard.lock();
    }
}
