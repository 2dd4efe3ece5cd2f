#pragma once
#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;
class Wmf;

// A decoded picture of any of the program's kinds: a raster image (GIF, JPEG,
// PNG), a Windows metafile or an SVG drawing. Metafiles and drawings are drawn
// afresh at the size asked for, so they stay crisp.
class Picture {
public:
    Picture() = default;
    static Picture fromImage(QImage image);

    bool isNull() const { return !image_ && !wmf_ && !svg_; }
    QSize naturalSize() const;
    // Stretches the whole picture onto target.
    void draw(QPainter& painter, const QRectF& target) const;
    // The picture stretched to size, as an image. For a raster picture of
    // that size already (see isImageOfSize) this costs no copy.
    QImage render(QSize size) const;
    // Whether the picture is a raster image of exactly this size, ready to
    // be shown as it is.
    bool isImageOfSize(QSize size) const
    {
        return image_ && image_->size() == size && image_->format() == QImage::Format_ARGB32_Premultiplied;
    }
    // Identifies the decoded picture, so that a drawing of it can be reused.
    quint64 id() const { return id_; }

    // Loads a picture file. The format is taken from the file's content: GIF,
    // JPEG or Windows metafile. On failure the picture is null and *error
    // says why, in Dutch, naming the file. A file loaded before and unchanged
    // since (same size and time) is not decoded again.
    static Picture load(const QString& path, QString* error);
    // The same without the reuse of earlier loads; safe on any thread.
    static Picture read(const QString& path, QString* error);
    // Starts reading a file on a worker thread for a load() that will likely
    // follow (a picture pressed and not yet released): that load takes the
    // result, waiting for it if need be, instead of decoding the file again.
    // Only the latest read ahead is kept.
    static void readAhead(const QString& path);
    // A picture compiled into the program (SVG or PNG resource).
    static Picture stored(const QString& resource);

private:
    std::shared_ptr<const QImage> image_;
    std::shared_ptr<const Wmf> wmf_;
    std::shared_ptr<QSvgRenderer> svg_;
    quint64 id_ = 0;
};

// Which of the three picture file formats the bytes hold, by their signature.
enum class PictureFormat { Unknown, Gif, Jpeg, Wmf };
PictureFormat pictureFormatOf(const QByteArray& bytes);
