// Helpers shared by the core tests: temporary folders and whole-file reads.
#pragma once

#include <functional>
#include <string>

namespace vz::test {

// A fresh folder under the system temporary folder, removed with its contents at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::string &bytes);
// Runs body where file permissions count. Root ignores them, so as root body runs in a
// child process under the unprivileged user and group 65534 (give it access to the
// folders it needs); its failed expectations are printed there. Returns whether body ran
// without a failed expectation.
bool runWithoutPrivileges(const std::function<void()> &body);

// A shell command run to its end: its exit status (-1 when it did not exit) and what it
// wrote to standard output and standard error together.
struct CommandRun {
    int status = -1;
    std::string output;
};
CommandRun runCommand(const std::string &command);

// UTF-8 lines -> CP932 bytes with CR LF (test fixtures are written in UTF-8 for reading).
std::string cp932(const std::string &utf8Text);

} // namespace vz::test
