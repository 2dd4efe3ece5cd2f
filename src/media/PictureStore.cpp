#include "media/PictureStore.h"

#include <QFile>
#include <QTimer>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString keyOf(const QString& path, QSize size)
{
    if (size.isEmpty()) return path;
    return path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

Picture drawAt(const Picture& picture, QSize size) { return Picture::fromImage(picture.render(size)); }

}  // namespace

PictureStore::PictureStore(qint64 budget) : budget_(budget), trim_(new QTimer(this))
{
    trim_->setSingleShot(true);
    trim_->setInterval(kTrimDelayMs);
    connect(trim_, &QTimer::timeout, this, [this] {
        {
            std::lock_guard lock(mutex_);
            shrink();
        }
        // A stored drawing is parsed again in a millisecond or two: kept only
        // while a screen shows it.
        stored_.removeIf([](const auto& it) { return !it.value().sharedElsewhere(); });
        malloc_trim(0);
    });
    worker_ = std::thread([this] { work(); });
}

PictureStore::~PictureStore()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

// stat() itself: QFileInfo's local time would convert time zones on every look.
PictureStore::Stamp PictureStore::stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

PictureStore::Entry* PictureStore::find(const QString& key, const Stamp& stamp)
{
    const auto it = entries_.find(key);
    if (it == entries_.end() || !(it->stamp == stamp)) return nullptr;
    it->used = ++clock_;
    return &*it;
}

void PictureStore::insert(const QString& key, Entry entry)
{
    remove(key);
    entry.bytes = std::max<qint64>(entry.picture.bytes(), 1);
    entry.used = ++clock_;
    total_ += entry.bytes;
    entries_.insert(key, std::move(entry));
    shrink(key);
}

// Spare pictures past the budget go: first any bigger than the whole budget
// (the start screen's photo must not push out a dozen small ones), then the
// least recently used. `keep`, what was just asked for, stays.
void PictureStore::shrink(const QString& keep)
{
    qint64 spare = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->spare() && it.key() != keep && it->bytes > budget_) {
            total_ -= it->bytes;
            it = entries_.erase(it);
            continue;
        }
        if (it->spare()) spare += it->bytes;
        ++it;
    }
    while (spare > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->spare() && it.key() != keep && (oldest == entries_.end() || it->used < oldest->used)) oldest = it;
        if (oldest == entries_.end()) break;
        spare -= oldest->bytes;
        total_ -= oldest->bytes;
        entries_.erase(oldest);
    }
}

void PictureStore::remove(const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    total_ -= it->bytes;
    entries_.erase(it);
}

Picture PictureStore::file(const QString& path, QSize size, QString* error)
{
    const QString key = keyOf(path, size);
    const Stamp now = stampOf(path);
    Picture decoded;
    {
        std::lock_guard lock(mutex_);
        if (now.size >= 0) {
            if (Entry* hit = find(key, now)) {
                hit->taken = true;
                return hit->picture;
            }
            if (const auto it = pending_.constFind(key); it != pending_.constEnd()) return *it;
            if (const Entry* whole = find(path, now)) decoded = whole->picture;
        }
    }
    // What takes longer than a frame is read or drawn by the worker: the
    // control shows it when it is ready.
    if (decoded.isNull() && Picture::costlyToRead(path)) return later(path, size, {});
    if (decoded.isNull()) decoded = Picture::read(path, error);
    if (decoded.isNull()) {
        std::lock_guard lock(mutex_);
        remove(key);
        remove(path);
        return {};
    }
    if (size.isEmpty()) {
        std::lock_guard lock(mutex_);
        return keep(path, {decoded, now});
    }
    if (!decoded.isImageOfSize(size) && decoded.drawMilliseconds() > kCostlyDrawMs) return later(path, size, decoded);
    const Picture picture = decoded.isImageOfSize(size) ? decoded : drawAt(decoded, size);
    std::lock_guard lock(mutex_);
    remove(path);
    return keep(key, {picture, now});
}

Picture PictureStore::keep(const QString& key, Entry entry)
{
    if (const Entry* there = find(key, entry.stamp)) return there->picture;
    const Picture picture = entry.picture;
    insert(key, std::move(entry));
    return picture;
}

Picture PictureStore::later(const QString& path, QSize size, const Picture& decoded)
{
    const QString key = keyOf(path, size);
    Picture stand;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.constFind(key);
        if (it != pending_.constEnd()) return *it;
        stand = pending_[key] = Picture::pending();
        // Before anything drawn ahead: a control waits for this one.
        jobs_.push_front({this, 0, {path, size}, decoded});
    }
    wake_.notify_one();
    return stand;
}

void PictureStore::settle(const QString& key, const QString& path, const QString& error)
{
    // Pending until the controls hear of it: a control asking in between
    // must not start the same work again (and an error must come once).
    QMetaObject::invokeMethod(this, [this, key, path, error] {
        {
            std::lock_guard lock(mutex_);
            pending_.remove(key);
        }
        if (error.isEmpty()) emit ready(path);
        else emit failed(path, error);
    }, Qt::QueuedConnection);
}

Picture PictureStore::stored(const QString& resource)
{
    // Resources never change: one parse serves every control that shows it.
    if (auto it = stored_.constFind(resource); it != stored_.constEnd()) return *it;
    const Picture picture = Picture::stored(resource);
    stored_.insert(resource, picture);
    return picture;
}

Picture PictureStore::drawn(const Picture& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty() || picture.isImageOfSize(size)) return picture;
    const QString key = keyOf(QLatin1Char('#') + QString::number(picture.id()), size);
    {
        std::lock_guard lock(mutex_);
        if (const Entry* hit = find(key, {})) return hit->picture;
    }
    const Picture result = drawAt(picture, size);
    std::lock_guard lock(mutex_);
    return keep(key, {result, {}});
}

void PictureStore::prepare(const QObject* owner, const QList<PictureRequest>& requests)
{
    bool known;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [owner](const Job& job) { return job.owner == owner; });
        known = generations_.contains(owner);
        const quint64 generation = generations_[owner] = ++nextGeneration_;
        for (const PictureRequest& request : requests) jobs_.push_back({owner, generation, request, {}});
    }
    if (!known) connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    wake_.notify_one();
}

void PictureStore::forget(const QObject* owner)
{
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [owner](const Job& job) { return job.owner == owner; });
        generations_.erase(owner);
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->preparedFor == owner && !it->taken) {
                total_ -= it->bytes;
                it = entries_.erase(it);
            } else {
                if (it->preparedFor == owner) it->preparedFor = nullptr;
                ++it;
            }
        }
    }
    trimSoon();
}

void PictureStore::letGo(const QString& path, QSize size)
{
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(keyOf(path, size));
        if (it != entries_.end() && it->spare()) {
            total_ -= it->bytes;
            entries_.erase(it);
        }
    }
    trimSoon();
}

void PictureStore::trimSoon() { trim_->start(); }

bool PictureStore::holds(const QString& path, QSize size)
{
    const Stamp now = stampOf(path);
    std::lock_guard lock(mutex_);
    return now.size >= 0 && find(keyOf(path, size), now);
}

qint64 PictureStore::bytesKept() const
{
    std::lock_guard lock(mutex_);
    return total_;
}

void PictureStore::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PictureStore::setWorkerPause(std::function<void()> pause)
{
    std::lock_guard lock(mutex_);
    pause_ = std::move(pause);
}

void PictureStore::work()
{
    // Drawing ahead must never take a core from the user-interface thread:
    // on Linux a thread's nice value is its own, and the threads Qt's painting
    // starts from here to share a big drawing inherit it.
    setpriority(PRIO_PROCESS, pid_t(gettid()), 10);
    std::unique_lock lock(mutex_);
    for (;;) {
        busy_ = false;
        idle_.notify_all();
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        const Job job = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        const std::function<void()> pause = pause_;
        // A control's own request, not one made ahead for a screen.
        const bool asked = job.owner == this;
        const QString& path = job.request.path;
        const QSize size = job.request.size;
        const QString key = keyOf(path, size);
        lock.unlock();
        const Stamp stamp = stampOf(path);
        lock.lock();
        if (stamp.size >= 0 && find(key, stamp)) {
            if (asked) settle(key, path, {});
            continue;
        }
        if (stamp.size < 0 && !asked) continue;
        Picture decoded = job.decoded;
        if (const Entry* whole = decoded.isNull() && stamp.size >= 0 ? find(path, stamp) : nullptr) decoded = whole->picture;
        lock.unlock();
        // A file that will not read whole gives nothing ahead: the screen that
        // shows it reads it again and reports it.
        QString error;
        if (decoded.isNull()) decoded = Picture::read(path, asked ? &error : nullptr);
        Picture result;
        if (!decoded.isNull()) result = size.isEmpty() || decoded.isImageOfSize(size) ? decoded : drawAt(decoded, size);
        if (pause && !result.isNull()) pause();
        lock.lock();
        const auto owner = generations_.find(job.owner);
        const bool wanted = asked || (owner != generations_.end() && owner->second == job.generation);
        if (!result.isNull() && wanted) {
            if (!size.isEmpty()) remove(path);
            keep(key, {result, stamp, 0, 0, asked ? nullptr : job.owner, false});
        }
        if (asked) settle(key, path, error);
    }
}
