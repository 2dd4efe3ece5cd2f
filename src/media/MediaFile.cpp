#include "media/MediaFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

QString megabytes(qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }
}

std::optional<QByteArray> readMediaFile(const QString& path, qint64 cap, QString* why)
{
    auto fail = [why](const QString& text) -> std::optional<QByteArray> {
        if (why) *why = text;
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
    const Fd file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? QStringLiteral("niet gevonden") : QStringLiteral("kan niet gelezen worden"));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(QStringLiteral("kan niet gelezen worden"));
    if (!S_ISREG(info.st_mode)) return fail(QStringLiteral("geen gewoon bestand"));
    if (info.st_size > cap)
        return fail(QStringLiteral("te groot: %1 MB, hoogstens %2 MB").arg(megabytes(info.st_size), megabytes(cap)));
    // The size may change while it is read: never more than cap + 1 bytes.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > cap) return fail(QStringLiteral("te groot: meer dan %1 MB").arg(megabytes(cap)));
            bytes.resize(std::min<qsizetype>(cap + 1, bytes.size() + 65536));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(QStringLiteral("kan niet gelezen worden"));
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}
