// The removable media backup and restore can use: USB sticks and SD cards that are mounted
// writable, each with the name the user knows it by. The machine's mounts answer in the
// program; tests and the batch tool give their own folders.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vz {

struct Medium {
    std::string root;  // the folder at the medium's top (its mount point)
    std::string label; // shown where a drive letter would be: the volume label, else the mount point's name
};

class MediaProvider {
public:
    virtual ~MediaProvider() = default;
    // The removable media, in mount-point order.
    virtual std::vector<Medium> removableMedia() const = 0;
};

// The mounted volumes of the machine: block devices that are removable or sit on a USB or
// MMC bus, mounted writable, optical drives left out.
class SystemMediaProvider : public MediaProvider {
public:
    std::vector<Medium> removableMedia() const override;
};

// Given folders standing for media (tests, the batch tool, scripts).
class FixedMediaProvider : public MediaProvider {
public:
    FixedMediaProvider() = default;
    explicit FixedMediaProvider(std::vector<Medium> media) : media(std::move(media)) {}
    std::vector<Medium> removableMedia() const override { return media; }
    // A folder as a medium; the label is its last component unless given.
    void add(const std::string &root, const std::string &label = {});
    std::vector<Medium> media;
};

// The label of a block device ("major:minor") from /dev/disk/by-label; "" when it has none.
std::string volumeLabelOf(const std::string &device);

} // namespace vz
