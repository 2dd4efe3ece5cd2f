#pragma once
#include "media/Picture.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <memory>

// Pictures a screen will show, read and drawn at their control's size on a
// worker thread while the child looks at the screen, so that a click only
// has to hand over the finished picture: decoding a JPEG and smoothing it, or
// playing a metafile, takes longer than a click may.
class PreparedPictures {
public:
    // Starts preparing each picture file at its size in pixels; forgets what
    // was prepared for other sizes.
    void prepare(const QList<std::pair<QString, QSize>>& pictures);
    // The picture of path drawn at size, if it is ready and the file has not
    // changed since; a null picture otherwise. The same file at the same size
    // gives the same picture again, so its drawing is reused.
    Picture take(const QString& path, QSize size);

private:
    struct Prepared {
        QImage image;
        QDateTime modified;
        qint64 bytes = 0;
        Picture picture;  // made from the image on the user-interface thread
    };
    struct Store {
        QMutex mutex;
        int generation = 0;
        QHash<QString, Prepared> ready;  // key: path and size
    };
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
};
