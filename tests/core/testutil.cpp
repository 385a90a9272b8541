/*
 * Implements the helpers shared by the core tests: a temporary folder that cleans itself up,
 * whole-file byte reads and writes, a snapshot of a data folder, CP932 encoding of fixture text
 * and shell command capture. runStoppedAt and runWithoutPrivileges fork, run the body in the child
 * and learn the outcome only from its exit status, so the body's effects on memory never reach the
 * calling test. runStoppedAt works through the atomic writer's step hook: it counts steps and ends
 * the child at the chosen one.
 */
#include "testutil.h"

#include "io/atomicfile.h"
#include "io/booklock.h"
#include "io/encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vz::test {

TempDir::TempDir()
{
    // mkdtemp rewrites the trailing XXXXXX in the buffer itself, so after the call pattern holds
    // the path of the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "vztest-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner permissions are added back first because a test may have taken them away, and
    // remove_all cannot empty such a folder. Errors go to ec so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

namespace {
// The step hook is a lambda that captures nothing, so the target and the count it needs are kept
// here. They are set only in the forked child.
int g_stopAt = 0, g_steps = 0;
} // namespace

bool runStoppedAt(int stopAt, const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        g_stopAt = stopAt;
        g_steps = 0;
        // Every write step increments the count. With stopAt 3, the child leaves through _exit(0)
        // at the third step, skipping destructors and buffered output as a kill would. If body
        // finishes with fewer steps, the child exits with 42 instead.
        setWriteStepHook([](WriteStep, const std::string &) {
            if (++g_steps == g_stopAt)
                ::_exit(0);
        });
        body();
        ::_exit(42);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only exit code 42 means body reached its end. A stop at the hook gives 0, and a crash gives
    // no normal exit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

std::map<std::string, std::string> dataFiles(const std::string &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || isLockFileName(e.path().filename().string()))
            continue;
        std::string bytes = readBytes(e.path().string());
        // Each occurrence of the folder's path in the bytes becomes "<data>". For example,
        // "/tmp/vztest-ab12cd/x.csv" inside a file becomes "<data>/x.csv", so copies made in two
        // temporary folders compare equal.
        for (std::size_t at = bytes.find(folder); at != std::string::npos; at = bytes.find(folder, at))
            bytes.replace(at, folder.size(), "<data>");
        files[std::filesystem::relative(e.path(), folder).string()] = bytes;
    }
    return files;
}

bool runWithoutPrivileges(const std::function<void()> &body)
{
    // When not root, body runs in this process. The result is false only when body added the first
    // failure; a failure recorded before the call still gives true.
    if (::geteuid() != 0) {
        const bool before = ::testing::Test::HasFailure();
        body();
        return before || !::testing::Test::HasFailure();
    }
    // Buffered output is flushed before fork, so it is not written a second time by the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Supplementary groups and the gid are dropped before the uid, because once the uid is
        // unprivileged, setgid is no longer permitted. Any failure exits with 2, which the parent
        // reports as false.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        body();
        // _exit does not flush stdio, so the child's printed expectation failures are flushed here
        // first.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // An unreadable or missing file yields an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string cp932(const std::string &utf8Text)
{
    // Text with no CP932 form throws, so a bad fixture stops the test instead of writing partial
    // bytes.
    Conversion c = encodeCp932(utf8Text);
    if (!c.ok)
        throw std::runtime_error("fixture text has no CP932 form");
    return c.text;
}

} // namespace vz::test

namespace vz::test {

CommandRun runCommand(const std::string &command)
{
    CommandRun r;
    // Standard error is redirected into the same pipe, so output holds both streams in the order
    // they were written.
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        r.output.append(buf, n);
    const int status = pclose(pipe);
    // A command ended by a signal gets -1. When popen fails, the result keeps status -1 and empty
    // output.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace vz::test
