/*
 * String helpers for paths that accept both '/' and '\\' as separators, plus existence checks and
 * lookups on the real file system. fileExists consults this thread's open JournalBatch first, so
 * code inside a batch sees files it has recorded but not yet written; folderExists and resolvePath
 * look only at the disk.
 */
#include "io/paths.h"

#include "io/encoding.h"
#include "io/journal.h"

#include <filesystem>

namespace vz {

namespace fs = std::filesystem;

namespace {
bool isSep(char c)
{
    return c == '/' || c == '\\';
}
std::size_t lastSep(std::string_view path)
{
    return path.find_last_of("/\\");
}
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

// A separator is added only when the folder does not already end in one, and the name's leading
// separators are dropped only when there is a folder: joinPath("a", "/b") gives "a/b", while
// joinPath("", "/b") keeps "/b".
std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && !isSep(out.back()))
        out += '/';
    std::size_t skip = 0;
    while (skip < name.size() && isSep(name[skip]) && !out.empty())
        ++skip;
    out += name.substr(skip);
    return out;
}

// No separator gives an empty folder, and a separator at the start gives the root: "a/b/c" gives
// "a/b", "/x" gives "/", and "x" gives "".
std::string folderOf(std::string_view path)
{
    std::size_t i = lastSep(path);
    if (i == std::string_view::npos)
        return {};
    if (i == 0)
        return "/";
    return std::string(path.substr(0, i));
}

std::string fileNameOf(std::string_view path)
{
    std::size_t i = lastSep(path);
    return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

// The extension keeps its dot and starts at the last dot of the name. A name whose only dot is its
// first character, such as ".profile", has no extension, and "a.tar.gz" gives ".gz".
std::string extensionOf(std::string_view path)
{
    std::string name = fileNameOf(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::string baseNameOf(std::string_view path)
{
    std::string name = fileNameOf(path);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

// Empty parts are dropped, so "/a//b/" gives {"a", "b"} and a leading root leaves no trace.
std::vector<std::string> splitPath(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSep(path[i])) {
            if (i > start)
                parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Only ASCII letters fold; every other byte, including multibyte UTF-8, must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool endsWithIgnoreCase(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && equalsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = lowerAscii(c);
    return out;
}

// Paths containing a line break are refused, as are paths with any character CP932 cannot hold.
bool isStorablePath(std::string_view path)
{
    return path.find_first_of("\r\n") == std::string_view::npos && isCp932Encodable(path);
}

bool fileExists(const std::string &path)
{
    if (const JournalBatch *batch = JournalBatch::active())
        if (const JournalWrite *pending = batch->find(path))
            return !pending->remove;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool folderExists(const std::string &path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string resolvePath(const std::string &path)
{
    std::error_code ec;
    // An existing path, or an empty one, comes back unchanged. Otherwise only the last component
    // is matched without regard to ASCII case, and the first match in directory order wins; the
    // path itself is returned when nothing matches or the folder cannot be listed.
    if (path.empty() || fs::exists(path, ec))
        return path;
    std::string folder = folderOf(path);
    std::string name = fileNameOf(path);
    for (const auto &entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::string candidate = entry.path().filename().string();
        if (equalsIgnoreCase(candidate, name))
            return folder.empty() ? candidate : joinPath(folder, candidate);
    }
    return path;
}

std::string absolutePath(const std::string &path)
{
    // If the current folder cannot be found, current_path gives an empty path and joinPath returns
    // the path unchanged.
    if (path.empty() || path.front() == '/')
        return path;
    std::error_code ec;
    return joinPath(fs::current_path(ec).string(), path);
}

} // namespace vz
