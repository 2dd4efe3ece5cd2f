#pragma once
#include <QByteArray>
#include <QRectF>
#include <QString>

class QPainter;

// A Windows metafile, played record by record onto a QPainter, so that it
// draws crisp at any size. Only the records our pictures use are drawn;
// others are skipped.
class Wmf {
public:
    // Checks the headers and walks every record; on failure returns false and
    // says why in *error (in Dutch). A file without its closing record is
    // truncated.
    bool load(const QByteArray& bytes, QString* error);
    // Stretches the picture's frame onto target.
    void draw(QPainter& painter, const QRectF& target) const;
    // The frame in logical units (from the placeable header or the window).
    QRectF frame() const { return frame_; }
    // Record function numbers met that the player does not draw.
    static bool isSupported(quint16 function);
    QList<quint16> functions() const;
    // What drawing it over a full HD screen takes, about, in milliseconds.
    double drawMilliseconds() const { return drawMicros_ / 1000; }

private:
    template <class F> void forEachRecord(F&& f) const;
    QByteArray data_;
    int firstRecord_ = 0;
    int objectCount_ = 0;
    QRectF frame_;
    double drawMicros_ = 0;
};
