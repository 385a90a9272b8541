#include "io/atomicfile.h"

#include "io/paths.h"
#include "io/textfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

WriteResult failure(const std::string &what)
{
    return WriteResult{false, what + ": " + std::strerror(errno)};
}

void syncFolder(const std::string &folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

WriteResult writeFileAtomic(const std::string &path, std::string_view bytes,
                            const std::function<bool()> &beforeRename)
{
    std::string folder = folderOf(path);
    std::string pattern = joinPath(folder.empty() ? "." : folder, ".vz-XXXXXX");
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return failure(path);
    const char *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            WriteResult r = failure(path);
            ::close(fd);
            ::unlink(pattern.c_str());
            return r;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        WriteResult r = failure(path);
        ::close(fd);
        ::unlink(pattern.c_str());
        return r;
    }
    // Keep the permissions of a file being replaced; new files get the usual 0666 & ~umask.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::close(fd) != 0) {
        WriteResult r = failure(path);
        ::unlink(pattern.c_str());
        return r;
    }
    if (beforeRename && !beforeRename()) {
        ::unlink(pattern.c_str());
        return WriteResult{false, path + ": backup rotation failed"};
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        WriteResult r = failure(path);
        ::unlink(pattern.c_str());
        return r;
    }
    syncFolder(folder);
    return {};
}

WriteResult copyFileAtomic(const std::string &source, const std::string &target)
{
    std::string bytes;
    if (readFileBytes(source, bytes) != ReadStatus::Ok)
        return WriteResult{false, source + ": cannot read"};
    return writeFileAtomic(target, bytes);
}

} // namespace vz
