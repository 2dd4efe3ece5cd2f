#include "screens/PreparedPictures.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {
QString keyOf(const QString& path, QSize size)
{
    return path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

// Draws a picture file as the picture controls draw it. A file that would not
// load whole gives nothing: the click then loads it and reports it.
QImage drawn(const QString& path, QSize size)
{
    const Picture picture = Picture::read(path, nullptr);
    return picture.isNull() ? QImage() : picture.render(size);
}
}

void PreparedPictures::prepare(const QList<std::pair<QString, QSize>>& pictures)
{
    int generation;
    {
        QMutexLocker lock(&store_->mutex);
        generation = ++store_->generation;
        store_->ready.clear();
    }
    // The worker holds the store, not the screen: a screen unloaded meanwhile
    // leaves the finished work to be dropped.
    QThreadPool::globalInstance()->start([store = store_, generation, pictures] {
        for (const auto& [path, size] : pictures) {
            {
                QMutexLocker lock(&store->mutex);
                if (store->generation != generation) return;
            }
            if (size.isEmpty()) continue;
            const QFileInfo before(path);
            QImage image = drawn(path, size);
            if (image.isNull()) continue;
            QMutexLocker lock(&store->mutex);
            if (store->generation != generation) return;
            store->ready.insert(keyOf(path, size), {std::move(image), before.lastModified(), before.size(), {}});
        }
    });
}

Picture PreparedPictures::take(const QString& path, QSize size)
{
    QMutexLocker lock(&store_->mutex);
    const auto it = store_->ready.find(keyOf(path, size));
    if (it == store_->ready.end()) return {};
    const QFileInfo now(path);
    if (!now.exists() || now.lastModified() != it->modified || now.size() != it->bytes) return {};
    if (it->picture.isNull()) it->picture = Picture::fromImage(it->image);
    return it->picture;
}
