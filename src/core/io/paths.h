// Path helpers: paths are joined with "/", split on "/" and "\", and a file whose name
// differs only in letter case is found by a case-insensitive look-up of the last part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vz {

std::string joinPath(std::string_view folder, std::string_view name);
// The folder part (without the final separator); empty when there is none.
std::string folderOf(std::string_view path);
// The last component.
std::string fileNameOf(std::string_view path);
// The last component without its extension.
std::string baseNameOf(std::string_view path);
// The extension with its dot (".csv"), empty when none.
std::string extensionOf(std::string_view path);
std::vector<std::string> splitPath(std::string_view path);

// ASCII case-insensitive comparison (names on disk are compared this way).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool endsWithIgnoreCase(std::string_view s, std::string_view suffix);
std::string asciiLower(std::string_view s);

// A path the program's files can carry: no line breaks, every character with a CP932 form.
bool isStorablePath(std::string_view path);

bool fileExists(const std::string &path);
bool folderExists(const std::string &path);
// The exact path when it exists, else a case-insensitive match of the last component
// in its folder, else the path unchanged.
std::string resolvePath(const std::string &path);
// Makes a path absolute against the current directory (no case change, no symlink resolution).
std::string absolutePath(const std::string &path);

} // namespace vz
