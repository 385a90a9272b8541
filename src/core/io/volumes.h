// Mounted volumes of the machine: which one holds a path and whether it is removable
// (USB sticks, SD cards). Read from /proc/self/mountinfo and sysfs.
#pragma once

#include <string>
#include <vector>

namespace vz {

struct Volume {
    std::string mountPoint;
    std::string device; // "major:minor"
    std::string label;  // the last component of the mount point
    bool removable = false;
    bool readOnly = false;
};

// Every mounted block-device volume, in mount-point order.
std::vector<Volume> mountedVolumes();
// The volume whose mount point is the longest prefix of the (absolute) path.
bool volumeOf(const std::string &path, Volume &volume);
// True when the path lies on a removable volume.
bool isOnRemovableVolume(const std::string &path);

} // namespace vz
