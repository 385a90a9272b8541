/*
 * Lists the mounted block-device volumes by parsing /proc/self/mountinfo, and decides from sysfs
 * whether each one is removable. volumeOf picks the volume holding a path by the longest matching
 * mount point. Each call of volumeOf or isOnRemovableVolume reads the mount table again; nothing
 * is cached.
 */
#include "io/volumes.h"

#include "io/paths.h"
#include "io/textfile.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace vz {

namespace fs = std::filesystem;

namespace {

// Empty when the file cannot be read. Trailing newlines and blanks are dropped, so a sysfs flag
// reads as "1" or "0".
std::string readSmall(const std::string &path)
{
    std::string bytes;
    if (readFileBytes(path, bytes) != ReadStatus::Ok)
        return {};
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == ' '))
        bytes.pop_back();
    return bytes;
}

// Mount points escape blanks and some characters as octal (\040).
std::string unescapeMount(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash and the three characters after it become one byte, read as octal: "\040"
        // gives 4 × 8 = 32, a blank.
        if (s[i] == '\\' && i + 3 < s.size()) {
            int v = (s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0');
            out += static_cast<char>(v);
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool deviceIsRemovable(const std::string &device)
{
    std::error_code ec;
    // The sysfs entry named "major:minor" links to the device's directory. canonical follows that
    // link, and a device with no such entry counts as not removable.
    fs::path sys = fs::path("/sys/dev/block") / device;
    fs::path real = fs::canonical(sys, ec);
    if (ec)
        return false;
    const std::string realText = real.string();
    if (realText.find("/usb") != std::string::npos || realText.find("/mmc") != std::string::npos)
        return true;
    // A partition's "removable" flag lives on its parent disk.
    for (fs::path p = real; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        std::string flag = readSmall((p / "removable").string());
        if (!flag.empty())
            return flag == "1";
    }
    return false;
}

} // namespace

std::vector<Volume> mountedVolumes()
{
    std::vector<Volume> volumes;
    std::string bytes;
    if (readFileBytes("/proc/self/mountinfo", bytes) != ReadStatus::Ok)
        return volumes;
    for (const std::string &line : splitLines(bytes)) {
        std::istringstream in(line);
        std::string id, parent, device, root, mountPoint, options;
        in >> id >> parent >> device >> root >> mountPoint >> options;
        if (device.empty() || device.rfind("0:", 0) == 0)
            continue; // virtual file systems have major number 0
        Volume v;
        v.mountPoint = unescapeMount(mountPoint);
        v.device = device;
        v.label = fileNameOf(v.mountPoint);
        // Read-only only when the options start with the whole option "ro": "ro,relatime" is, "rw"
        // and "rootcontext" are not.
        v.readOnly = options.rfind("ro", 0) == 0 && (options.size() == 2 || options[2] == ',');
        v.removable = deviceIsRemovable(device);
        volumes.push_back(v);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume &a, const Volume &b) { return a.mountPoint < b.mountPoint; });
    return volumes;
}

bool volumeOf(const std::string &path, Volume &volume)
{
    std::error_code ec;
    std::string absolute = fs::weakly_canonical(absolutePath(path), ec).string();
    if (ec)
        absolute = absolutePath(path);
    std::size_t best = 0;
    bool found = false;
    for (const Volume &v : mountedVolumes()) {
        const std::string &m = v.mountPoint;
        // "/" holds every path. The added separator keeps "/media/usb" from matching
        // "/media/usb2/a.csv".
        const bool prefix = m == "/" || absolute == m || absolute.rfind(m + "/", 0) == 0;
        // The longest mount point wins, so for "/media/usb/a.csv" a "/media/usb" volume beats "/".
        // Because of >=, equal mount points go to the later one in the list.
        if (prefix && m.size() >= best) {
            best = m.size();
            volume = v;
            found = true;
        }
    }
    return found;
}

bool isOnRemovableVolume(const std::string &path)
{
    Volume v;
    return volumeOf(path, v) && v.removable;
}

} // namespace vz
