/*
 * Keeps the program's own small files and its finished database copies on the disk without writing
 * or reading through a symbolic link. On Unix, POSIX calls open names with O_NOFOLLOW, clear a
 * taken name and make the file new, and fsync each file before its folder, so syncFolder runs last
 * in writeOwnFile and replaceWithWholeCopy. replaceWithWholeCopy checks the copy's SQLite header
 * against its length with notWhole before one rename puts it in place. Elsewhere QFile, QFileInfo
 * and std::filesystem take the same steps, and syncFolder does nothing.
 */
#include "core/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString removedMeanwhile(const QString& tempPath)
{
    return QStringLiteral("its temporary copy %1 was removed before it was complete")
        .arg(QDir::toNativeSeparators(tempPath));
}

// Why the database file whose first bytes are header and whose length is size
// is not whole; empty when it is. The header tells the page size and, when
// the engine that wrote it kept it up to date, the number of pages.
QString notWhole(const QString& path, const QByteArray& header, qint64 size)
{
    // Bytes are read as unsigned, so a byte such as 0xFF shifts as 255 rather than as a negative
    // number.
    const auto byteAt = [&header](int i) { return quint32(quint8(header.at(i))); };
    const QString torn = QStringLiteral("its temporary copy %1 is not a whole database file (%2 bytes)")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(size);
    // Fewer than 100 bytes or no SQLite magic at the start covers a cut-short copy, an empty file
    // and a header that could not be read.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return torn;
    // Big-endian page size from bytes 16 and 17: bytes 0x10 0x00 give 4096.
    const quint32 pageSize = byteAt(16) << 8 | byteAt(17);
    // The stored value 1 stands for 65536, which does not fit in two bytes.
    const qint64 page = pageSize == 1 ? 65536 : qint64(pageSize);
    const quint32 pages = byteAt(28) << 24 | byteAt(29) << 16 | byteAt(30) << 8 | byteAt(31);
    // The page count at bytes 28 to 31 is trusted only when the change counter at 24 equals the
    // counter at 92 that was saved along with it.
    const bool pagesKept = header.mid(24, 4) == header.mid(92, 4);
    // With pages of 4096 and a kept count of 2, only 8192 bytes pass: 6000 fails the multiple test
    // and 12288 fails the count test.
    if (page < 512 || (page & (page - 1)) != 0 || size < page || size % page != 0
        || (pagesKept && size != page * qint64(pages)))
        return torn;
    return QString();
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// write may take fewer bytes than asked, so it loops; an interrupted call is retried, and an error
// or a zero-byte write ends it with errno left for the caller.
bool writeWhole(int fd, const QByteArray& content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool writeOwnFile(const QString& path, const QByteArray& content, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    // Made new under the name, so never through a link: a name that is taken
    // is cleared and tried again, a few times, in case something is put
    // there again meanwhile.
    for (int turn = 0; turn < 8; ++turn) {
        // O_EXCL fails with EEXIST when anything, even a dangling link, holds the name, so the
        // file written is always one this call created.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int openError = errno;
            if (openError != EEXIST)
                return fail(error, reasonOf(openError));
            struct stat there = {};
            // A folder cannot be unlinked, so it is refused at once instead of being retried eight
            // times.
            if (::lstat(native.constData(), &there) == 0 && S_ISDIR(there.st_mode))
                return fail(error, QStringLiteral("a folder of that name is in the way"));
            // Unlinking a link leaves the file it points to alone.
            if (::unlink(native.constData()) != 0 && errno != ENOENT)
                return fail(error, reasonOf(errno));
            continue;
        }
        const bool written = writeWhole(fd, content) && ::fsync(fd) == 0;
        // errno is taken before close, which could change it.
        const int writeError = errno;
        ::close(fd);
        // A half-written file is removed so the name never holds partial content.
        if (!written) {
            ::unlink(native.constData());
            return fail(error, reasonOf(writeError));
        }
        syncFolder(QFileInfo(path).absolutePath());
        return true;
    }
    return fail(error, QStringLiteral("the name is taken again each time it is cleared"));
}

std::optional<QByteArray> readOwnFile(const QString& path, qint64 maxSize)
{
    // O_NONBLOCK keeps a pipe left under the name from stalling the open; fstat then turns away
    // anything that is not a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat opened = {};
    std::optional<QByteArray> content;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        QByteArray bytes(qsizetype(maxSize), Qt::Uninitialized);
        qsizetype done = 0;
        bool ok = true;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // A read error discards all bytes read so far.
            if (n < 0)
                ok = false;
            if (n <= 0)
                break;
            done += n;
        }
        if (ok) {
            // Trimmed to what was read: a 30-byte file read with maxSize 4096 yields 30 bytes.
            bytes.truncate(done);
            content = bytes;
        }
    }
    ::close(fd);
    return content;
}

// lstat looks at the name itself, so a link whose target is gone still counts as taken.
bool nameIsTaken(const QString& path)
{
    struct stat there = {};
    return ::lstat(QFile::encodeName(path).constData(), &there) == 0;
}

QString replaceWithWholeCopy(const QString& tempPath, const QString& target)
{
    const QByteArray temp = QFile::encodeName(tempPath);
    const QByteArray final = QFile::encodeName(target);
    // Opened as it is, never made: a copy removed meanwhile is not stood in
    // for by an empty file.
    const int fd = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? removedMeanwhile(tempPath) : reasonOf(errno);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
        return reasonOf(errno);
    QByteArray header(100, '\0');
    // Only a regular file is read from offset 0; anything else leaves the header empty, which
    // notWhole refuses.
    const ssize_t read = S_ISREG(opened.st_mode) ? ::pread(fd, header.data(), size_t(header.size()), 0) : -1;
    header.truncate(read < 0 ? 0 : qsizetype(read));
    const QString torn = notWhole(tempPath, header, qint64(opened.st_size));
    if (!torn.isEmpty())
        return torn;
    // The data reaches the disk before the rename makes it visible under target.
    if (::fsync(fd) != 0)
        return reasonOf(errno);
    if (::rename(temp.constData(), final.constData()) != 0)
        return errno == ENOENT ? removedMeanwhile(tempPath) : reasonOf(errno);
    struct stat there = {};
    // The file now under target must be the one checked above, by device and inode; otherwise the
    // temporary name was replaced between the check and the rename.
    if (::lstat(final.constData(), &there) != 0 || there.st_dev != opened.st_dev || there.st_ino != opened.st_ino)
        return QStringLiteral("another file took the place of the copy under %1 as it was put there")
            .arg(QDir::toNativeSeparators(target));
    syncFolder(QFileInfo(target).absolutePath());
    return QString();
}

// A folder that cannot be opened is skipped without a report.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#else

bool writeOwnFile(const QString& path, const QByteArray& content, QString* error)
{
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("a folder of that name is in the way");
        return false;
    }
    QFile::remove(path);
    QFile file(path);
    // flush hands the bytes to the system without forcing them to the disk; NewOnly fails if the
    // name was taken again after the remove.
    if (!file.open(QIODevice::NewOnly) || file.write(content) != content.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.remove();
        return false;
    }
    return true;
}

std::optional<QByteArray> readOwnFile(const QString& path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most maxSize bytes are returned.
    return file.read(maxSize);
}

bool nameIsTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString replaceWithWholeCopy(const QString& tempPath, const QString& target)
{
    QFile file(tempPath);
    // Checked first so a missing copy gets the removed-meanwhile reason, not the open error.
    if (!QFileInfo::exists(tempPath))
        return removedMeanwhile(tempPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return file.errorString();
    const QString torn = notWhole(tempPath, file.read(100), file.size());
    file.close();
    if (!torn.isEmpty())
        return torn;
    std::error_code ec;
    // A failure returns the error's message and leaves target as it was; success returns an empty
    // string.
    std::filesystem::rename(std::filesystem::path(tempPath.toStdWString()),
                            std::filesystem::path(target.toStdWString()), ec);
    return ec ? QString::fromStdString(ec.message()) : QString();
}

void syncFolder(const QString&)
{
}

#endif

QString linkedFile(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // As many links in a row as the system itself follows.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = QDir::cleanPath(info.symLinkTarget());
    }
    // Still a link after 40 hops counts as a circle.
    return QString();
}
