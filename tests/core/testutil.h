// Helpers shared by the core tests: temporary folders and whole-file reads.
#pragma once

#include <functional>
#include <map>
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
// Runs body in a child process that ends at its stopAt-th write step of the atomic writer
// (a temporary written, a file replaced or removed), as a kill there would. Returns whether
// body ran to its end first; stepping stopAt from 1 until then visits every boundary.
bool runStoppedAt(int stopAt, const std::function<void()> &body);
// The files of a data folder with their bytes by relative path, the folder's own path in them
// as "<data>" (so two folders compare); lock files are the running program's and left out.
std::map<std::string, std::string> dataFiles(const std::string &folder);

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
