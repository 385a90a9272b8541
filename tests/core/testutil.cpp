#include "testutil.h"

#include "io/encoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vz::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vztest-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string cp932(const std::string &utf8Text)
{
    Conversion c = encodeCp932(utf8Text);
    if (!c.ok)
        throw std::runtime_error("fixture text has no CP932 form");
    return c.text;
}

} // namespace vz::test
