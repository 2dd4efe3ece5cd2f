#pragma once
// Files made to cost a player or a decoder as much as their size allows, for
// the hostile-file tests and the stall benchmark. Made on the fly: megabytes
// are not committed.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cmath>
#include <functional>

namespace hostile {

// A metafile with a frame of 1000 x 1000 units; body writes its records with
// record(function, parameters).
using Record = std::function<void(int, const QList<int>&)>;
inline QByteArray wmf(const std::function<void(const Record&)>& body)
{
    QByteArray out;
    auto word = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const Record record = [&](int function, const QList<int>& params) {
        const int words = 3 + int(params.size());
        word(words & 0xFFFF), word(words >> 16), word(function);
        for (int p : params) word(p);
    };
    word(1), word(9), word(0x0300), word(0), word(0), word(16), word(0), word(0), word(0);
    record(0x020C, {1000, 1000});  // SetWindowExt
    body(record);
    record(0x0000, {});
    return out;
}

// Points zigzagging across the whole frame: every edge crosses it.
inline QList<int> zigzag(int points, int seed)
{
    QList<int> out{points};
    for (int i = 0; i < points; ++i) out << (i * 997 + seed * 131) % 1000 << (i % 2 ? 999 : 0);
    return out;
}

// polygons filled polygons of points points each (300 of 4000: 4.8 MB).
inline QByteArray filledPolygons(int polygons, int points)
{
    return wmf([&](const Record& record) {
        record(0x02FC, {0, 0x00FF, 0, 0});  // CreateBrushIndirect: solid red
        record(0x012D, {0});                // SelectObject
        for (int i = 0; i < polygons; ++i) record(0x0324, zigzag(points, i));  // Polygon
    });
}

// A pen savedWidth wide selected and saved, one laterWidth wide selected, and
// the saved one brought back with RestoreDC; then lines lines of it (dashed or
// solid) in one polyline across the picture.
inline QByteArray penBackFromSaveDC(int savedWidth, int laterWidth, int lines, bool dashed)
{
    return wmf([&](const Record& record) {
        record(0x02FA, {dashed ? 1 : 0, savedWidth, 0, 0, 0});  // CreatePenIndirect
        record(0x012D, {0});                                   // SelectObject
        record(0x001E, {});                                    // SaveDC
        record(0x02FA, {dashed ? 1 : 0, laterWidth, 0, 0, 0});
        record(0x012D, {1});
        record(0x0127, {-1});                                  // RestoreDC
        record(0x0325, zigzag(lines + 1, 0));                  // Polyline
    });
}

inline QByteArray riffWav(int rate, int channels, int bits, const QByteArray& samples)
{
    QByteArray out("RIFF");
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    u32(quint32(36 + samples.size()));
    out += "WAVEfmt ";
    u32(16), u16(1), u16(quint16(channels)), u32(quint32(rate)), u32(quint32(rate * channels * bits / 8)),
        u16(quint16(channels * bits / 8)), u16(quint16(bits));
    out += "data";
    u32(quint32(samples.size()));
    return out + samples;
}

// An 8-bit mono WAV of bytes samples at rate Hz (7.9 MB at 1000 Hz: over two hours).
inline QByteArray slowWav(int rate, int bytes) { return riffWav(rate, 1, 8, QByteArray(bytes, char(0x80))); }

// An MP3 of seconds of silence at 8 kbit/s, 8000 Hz mono (MPEG 2.5 layer III):
// 72-byte frames of 576 samples, so 7.8 MB last over two hours.
inline QByteArray slowMp3(double seconds)
{
    QByteArray frame(72, '\0');
    frame[0] = char(0xFF), frame[1] = char(0xE3), frame[2] = char(0x18), frame[3] = char(0xC0);
    const int frames = int(std::ceil(seconds * 8000 / 576));
    return frame.repeated(frames);
}

inline QByteArray jpeg(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < width * 3; ++x) line[x] = uchar((x * 7 + y * 3) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 80);
    return bytes;
}

}  // namespace hostile
