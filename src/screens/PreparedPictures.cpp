#include "screens/PreparedPictures.h"

#include "media/Picture.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {
QString keyOf(const QString& path, QSize size)
{
    return path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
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
            const QFileInfo before(path);
            Picture picture = Picture::load(path, nullptr);
            if (picture.isNull() || size.isEmpty()) continue;
            Prepared prepared{picture.render(size), before.lastModified(), before.size()};
            QMutexLocker lock(&store->mutex);
            if (store->generation != generation) return;
            store->ready.insert(keyOf(path, size), std::move(prepared));
        }
    });
}

QImage PreparedPictures::take(const QString& path, QSize size) const
{
    QMutexLocker lock(&store_->mutex);
    const auto it = store_->ready.constFind(keyOf(path, size));
    if (it == store_->ready.constEnd()) return {};
    const QFileInfo now(path);
    if (!now.exists() || now.lastModified() != it->modified || now.size() != it->bytes) return {};
    return it->image;
}
