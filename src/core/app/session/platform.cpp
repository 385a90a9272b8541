/*
 * Implements the plain platform's folder lookups and finds the running executable and the program
 * data folder relative to it. documentsFolder reads the XDG user-dirs file under the config home
 * and falls back to $HOME/Documents; programDataFolderFor resolves links before stepping up from
 * the executable.
 */
#include "app/session/platform.h"

#include "io/paths.h"
#include "io/textfile.h"
#include "io/volumes.h"

#include <cstdlib>
#include <filesystem>

namespace vz {

std::string SystemPlatform::environment(const char *name) const
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string SystemPlatform::documentsFolder() const
{
    const std::string home = environment("HOME");
    // An unset or empty XDG_CONFIG_HOME falls back to $HOME/.config.
    std::string configHome = environment("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = joinPath(home, ".config");
    // XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs.
    std::string bytes;
    if (readFileBytes(joinPath(configHome, "user-dirs.dirs"), bytes) == ReadStatus::Ok) {
        for (const std::string &line : splitLines(bytes)) {
            const std::string key = "XDG_DOCUMENTS_DIR=";
            if (line.rfind(key, 0) != 0)
                continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // Only a leading "$HOME" is replaced: with HOME=/home/u, "$HOME/Docs" gives
            // "/home/u/Docs".
            if (value.rfind("$HOME", 0) == 0)
                value = home + value.substr(5);
            // An empty value moves on to later lines, then to the fallback.
            if (!value.empty())
                return value;
        }
    }
    return joinPath(home, "Documents");
}

bool SystemPlatform::isRemovable(const std::string &path) const
{
    return isOnRemovableVolume(path);
}

std::string programDataFolderFor(const std::string &executablePath)
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(executablePath, ec);
    // A path that cannot be resolved is used as given.
    if (ec)
        exe = executablePath;
    // Two parent steps: /usr/bin/vz gives /usr/share/vozirod.
    return (exe.parent_path().parent_path() / "share" / "vozirod").string();
}

std::string runningExecutablePath(const std::string &argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed or empty link read falls back to argv0.
    if (!ec && !self.empty())
        return self.string();
    return argv0;
}

} // namespace vz
