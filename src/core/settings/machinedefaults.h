// The defaults of the settings records that depend on the machine: the data folder
// the default paths are built from, and the window font of the running program.
#pragma once

#include <string>

namespace vz {

struct MachineDefaults {
    std::string dataFolder;
    std::string fontName; // the main window's font
    int fontSize = 9;     // in points
};

} // namespace vz
