// Scripted sessions: each tests/data/scripts/<name>.txt runs against a fresh copy of the
// sample book named in its first line, and its transcript must equal <name>.expected.
// VZ_UPDATE_GOLDEN=1 rewrites the expected files (review the diff before committing).
#include "app/script/scriptrunner.h"
#include "io/textfile.h"
#include "testutil.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace vz;
namespace fs = std::filesystem;

namespace {

std::string transcript(const std::string &scriptPath)
{
    std::string script = test::readBytes(scriptPath);
    // "<testdata>/": a file of the tests' data folder (bank statements to import).
    for (std::size_t p; (p = script.find("<testdata>")) != std::string::npos;)
        script.replace(p, 10, VZ_TEST_DATA_DIR);
    const std::string marker = "# book: ";
    const std::size_t at = script.find(marker);
    EXPECT_NE(at, std::string::npos) << scriptPath;
    const std::string book = script.substr(at + marker.size(), script.find('\n', at) - at - marker.size());

    test::WindowFixture f(false);
    EXPECT_TRUE(f.open(f.cash(book))) << book;

    std::ostringstream out;
    ScriptRunner runner(f.s(), f.messages, f.ui, f.clock, out);
    runner.run(script);
    // Paths of the temporary folder would change every run.
    std::string text = out.str();
    for (std::size_t p; (p = text.find(f.dir.path())) != std::string::npos;)
        text.replace(p, f.dir.path().size(), "<tmp>");
    return text;
}

} // namespace

TEST(Script, TranscriptsMatchTheirGoldenFiles)
{
    const std::string folder = VZ_TEST_DATA_DIR "/scripts";
    const bool update = std::getenv("VZ_UPDATE_GOLDEN") != nullptr;
    int scripts = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt")
            continue;
        ++scripts;
        const std::string expectedPath = fs::path(entry.path()).replace_extension(".expected").string();
        const std::string actual = transcript(entry.path().string());
        if (update)
            test::writeBytes(expectedPath, actual);
        EXPECT_EQ(actual, test::readBytes(expectedPath)) << entry.path().filename();
    }
    EXPECT_GT(scripts, 0);
}
