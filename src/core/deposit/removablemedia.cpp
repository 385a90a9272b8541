/*
 * Lists the machine's mounted volumes as media, keeping those that are removable, writable and not
 * on an optical drive. Each is named by the /dev/disk/by-label entry whose block device has the
 * same "major:minor" id, falling back to the label the volume listing carries. The fixed provider
 * only stores the folders it is given, labelled by their last path component when no label is
 * passed.
 */
#include "deposit/removablemedia.h"

#include "io/paths.h"
#include "io/volumes.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vz {

namespace fs = std::filesystem;

namespace {

// Names under /dev/disk/by-label escape blanks and other bytes as \xHH.
std::string unescapeLabel(const std::string &name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A \xHH escape is decoded only when both characters after \x parse as hex; anything else,
        // such as a lone backslash, is copied byte by byte.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const std::string hex = name.substr(i + 2, 2);
            char *end = nullptr;
            const long v = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(v);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// SCSI CD-ROM drives have major number 11.
bool isOptical(const std::string &device)
{
    return device.rfind("11:", 0) == 0;
}

} // namespace

std::string volumeLabelOf(const std::string &device)
{
    std::error_code ec;
    for (const fs::directory_entry &entry : fs::directory_iterator("/dev/disk/by-label", ec)) {
        struct stat st {};
        // stat follows the by-label link to the device node; entries that cannot be stat'ed or are
        // not block devices are skipped.
        if (::stat(entry.path().c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
            continue;
        const std::string id = std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
        if (id == device)
            return unescapeLabel(entry.path().filename().string());
    }
    return {};
}

std::vector<Medium> SystemMediaProvider::removableMedia() const
{
    std::vector<Medium> media;
    for (const Volume &v : mountedVolumes()) {
        if (!v.removable || v.readOnly || isOptical(v.device))
            continue;
        std::string label = volumeLabelOf(v.device);
        if (label.empty())
            label = v.label;
        media.push_back(Medium{v.mountPoint, label});
    }
    return media;
}

void FixedMediaProvider::add(const std::string &root, const std::string &label)
{
    media.push_back(Medium{root, label.empty() ? fileNameOf(root) : label});
}

} // namespace vz
