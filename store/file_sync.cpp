/*
 * Low-level file steps behind durable replacement: a synced copy, a plain write, a rename over a
 * target and an fsync of a file or folder. Each failed POSIX call becomes a DbError whose number
 * comes from writeErrorNumber, and the copy and the write remove their half-written target on
 * failure.
 */
#include "store/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/engine.h"

namespace filesync {

// A full disk or quota gives kDiskFull, a read-only file system or denied permission gives
// kReadOnly, and any other errno is a disk error.
int writeErrorNumber(int e) {
    if (e == ENOSPC || e == EDQUOT) return dberr::kDiskFull;
    if (e == EROFS || e == EACCES || e == EPERM) return dberr::kReadOnly;
    return dberr::kDiskError;
}

// A folder is opened with O_DIRECTORY so its fsync makes a rename inside it durable; the
// descriptor is closed before the result is checked, so it is not left open on failure.
void syncPath(const QString& path, bool directory) {
    int fd =
        ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) throw DbError(dberr::kDiskError, QStringLiteral("no se puede abrir ") + path);
    int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        throw DbError(dberr::kDiskError, QStringLiteral("no se puede sincronizar ") + path);
}

void renameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(writeErrorNumber(errno), QStringLiteral("no se puede reemplazar ") + to);
}

// Failing to open the source gives kCannotOpen; failures once the target exists go through `fail`,
// which closes both descriptors and removes the partial target.
void copyFile(const QString& from, const QString& to) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw DbError(dberr::kCannotOpen, QStringLiteral("no se puede leer ") + from);
    const int out =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        throw DbError(writeErrorNumber(e), QStringLiteral("no se puede escribir ") + to);
    }
    auto fail = [&](int e, const QString& what) {
        ::close(in);
        ::close(out);
        ::unlink(QFile::encodeName(to).constData());
        throw DbError(writeErrorNumber(e), what);
    };
    // One 64 KiB buffer per thread, kept off the stack.
    static thread_local char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, QStringLiteral("no se puede leer ") + from);
        }
        if (n == 0) break;
        // write may take fewer bytes than asked, so the loop resumes from `done` until the whole
        // chunk is out; EINTR retries.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                fail(errno, QStringLiteral("no se puede escribir ") + to);
            }
            done += w;
        }
    }
    // Synced before closing, so the copy is on disk when copyFile returns; a failed close is
    // reported too.
    if (::fsync(out) != 0) fail(errno, QStringLiteral("no se puede sincronizar ") + to);
    ::close(in);
    if (::close(out) != 0) fail(errno, QStringLiteral("no se puede escribir ") + to);
}

void writeFile(const char* path, const char* bytes, size_t size) {
    // Removes the file on any failure; after a failed close the descriptor is already gone, so -1
    // is passed to avoid closing it twice.
    auto fail = [&](int e, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(path);
        throw DbError(writeErrorNumber(e),
                      QStringLiteral("no se puede escribir ") + QFile::decodeName(path));
    };
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail(errno, -1);
    for (size_t done = 0; done < size;) {
        const ssize_t w = ::write(fd, bytes + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) fail(errno, fd);
        done += size_t(w);
    }
    if (::close(fd) != 0) fail(errno, -1);
}

}  // namespace filesync
