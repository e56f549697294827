// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/filereplace.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplace {

namespace {

// The system's own bound on the links it follows for one path.
constexpr int kMaxLinks = 40;

// A file descriptor, closed at the end of its scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A path's folder and its last part, split at the last slash as the system
// does; never cleaned, since ".." after a link leads out of the link's target.
std::pair<QByteArray, QByteArray> splitPath(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// The folder as the system names it, every link in it followed; "" with
// errno set when it does not exist.
QByteArray realFolder(const QByteArray &folder)
{
    char *real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return {};
    QByteArray result(real);
    std::free(real);
    return result.endsWith('/') ? result : result + '/';
}

// What a link holds; "" with errno set when it cannot be read.
QByteArray linkTarget(const QByteArray &link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (size < 0)
        return {};
    if (size == 0 || size == target.size()) {
        errno = size == 0 ? ENOENT : ENAMETOOLONG;
        return {};
    }
    target.truncate(size);
    return target;
}

// Waits until the folder's entries, the renamed file's among them, are on the
// disk. A failure changes nothing the caller could report: the file holds the
// new contents, and after a power cut the old or the new ones.
void syncFolder(const SaveCalls &calls, const QByteArray &folder)
{
    const Descriptor handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() >= 0)
        calls.fsync(handle.get());
}

} // namespace

QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

Resolved resolve(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat info;
        const bool exists = ::lstat(current.constData(), &info) == 0;
        if (!exists && errno != ENOENT)
            return {{}, errno};
        const auto [folder, name] = splitPath(current);
        const QByteArray real = realFolder(folder);
        if (real.isEmpty())
            return {{}, errno};
        if (!exists || !S_ISLNK(info.st_mode))
            return {QFile::decodeName(real + name), 0};
        if (links == kMaxLinks)
            return {{}, ELOOP};
        const QByteArray target = linkTarget(current);
        if (target.isEmpty())
            return {{}, errno};
        // The system takes a relative target from the folder the link is in,
        // the real one: "config/.." is not "." when config is a link.
        current = target.startsWith('/') ? target : real + target;
    }
}

bool writeAll(const SaveCalls &calls, int fd, QByteArrayView data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = calls.write(fd, data.data() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO; // no progress, and no reason given
            return false;
        }
        done += written;
    }
    return true;
}

QString replace(const QString &path, const SaveCalls &calls, const std::function<bool(int fd)> &writeContents)
{
    const Resolved resolved = resolve(path);
    if (resolved.error != 0)
        return systemMessage(resolved.error);
    const QByteArray file = QFile::encodeName(resolved.file);
    mode_t mode = 0644;
    struct stat info;
    if (::stat(file.constData(), &info) == 0)
        mode = info.st_mode & 07777;
    else if (errno != ENOENT)
        return systemMessage(errno);

    const auto [folder, name] = splitPath(file);
    QByteArray temporaryName = folder + "/." + name + ".XXXXXX";
    const Descriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (temporary.get() < 0)
        return systemMessage(errno);
    // The rename replaces the old file in one step, and only once the new one
    // is complete and on the disk.
    if (::fchmod(temporary.get(), mode) != 0 || !writeContents(temporary.get()) || calls.fsync(temporary.get()) != 0
        || calls.rename(temporaryName.constData(), file.constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryName.constData());
        return systemMessage(error);
    }
    syncFolder(calls, folder);
    return {};
}

} // namespace FileReplace
