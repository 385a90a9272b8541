// Start-up against temporary data folders: the first run's folders, samples and
// settings files, an ordinary second start, and the failures that end the program.
#include "app/session/closing.h"
#include "app/session/session.h"
#include "app/session/startup.h"
#include "base/scriptedmessages.h"
#include "io/booklock.h"
#include "io/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace vz;
namespace fs = std::filesystem;

namespace {

class TestPlatform : public SystemPlatform {
public:
    explicit TestPlatform(std::string share = VZ_SHARE_DIR) : SystemPlatform(std::move(share)) {}
    std::string environment(const char *name) const override
    {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    }
    std::string documentsFolder() const override { return documents; }
    std::map<std::string, std::string> env;
    std::string documents = "/nonexistent-documents";
};

struct Start {
    explicit Start(std::string share = VZ_SHARE_DIR) : platform(std::move(share)) {}
    TestPlatform platform;
    ScriptedMessages messages;
    DefaultUserInterface ui{messages};
    FixedClock clock{2026, 12, 12};
    Session session{platform, ui, clock};

    bool start(const std::string &dataFolder, const std::string &book = {})
    {
        StartupOptions options;
        options.dataFolderOption = dataFolder;
        options.bookArgument = book;
        options.fontName = "ＭＳ ゴシック";
        options.fontSize = 12;
        if (!session.create(options))
            return false;
        session.show();
        session.firstActivation();
        return !session.start.startupFailed;
    }
};

std::size_t lineCount(const std::string &path)
{
    return splitLines(test::readBytes(path)).size();
}

// The files of a folder; the lock of the book a running session shows is left out.
std::map<std::string, std::string> snapshot(const std::string &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && !isLockFileName(e.path().filename().string()))
            files[e.path().string()] = test::readBytes(e.path().string());
    return files;
}

} // namespace

TEST(Startup, FirstRunInstallsFoldersSamplesAndSettings)
{
    test::TempDir dir;
    const std::string data = dir.file("rureVA");
    Start run;
    ASSERT_TRUE(run.start(data));
    EXPECT_TRUE(run.session.start.firstRun);
    EXPECT_EQ(run.ui.firstRunDialogShown, 1);
    for (const char *sub : {"CashBox", "BankBox", "CashCode"})
        EXPECT_TRUE(fs::is_directory(data + "/" + sub)) << sub;
    for (const FirstRunFile &f : firstRunFiles())
        EXPECT_TRUE(fs::exists(data + "/" + f.target)) << f.target;
    EXPECT_TRUE(fs::exists(data + "/Readme.txt"));

    const std::string ini = test::readBytes(data + "/VoroZer.ini");
    std::vector<std::string> lines = splitLines(ini);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[7], "246");
    EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), std::count(ini.begin(), ini.end(), '\r'));
    EXPECT_EQ(lineCount(data + "/NoteCom.ini"), 1350u);
    EXPECT_EQ(lineCount(data + "/BankItem.ini"), 14u);
    EXPECT_EQ(lineCount(data + "/gKouza.txt"), 450u);

    // The annual sample is the first book; the first-run notice was shown.
    EXPECT_EQ(run.session.com().cashBookPath, data + "/CashBox/令和１(年締用).csv");
    EXPECT_EQ(run.session.com().codeListFolder, data + "/CashCode");
    ASSERT_FALSE(run.messages.shown.empty());
    EXPECT_NE(run.messages.lastText().find("スタートガイド"), std::string::npos);

    // The window goes on with the sample: the first tick neither closes it nor says a word.
    const std::size_t shown = run.messages.shown.size();
    run.session.tick();
    EXPECT_FALSE(run.ui.closed);
    EXPECT_EQ(run.messages.shown.size(), shown);
}

TEST(Startup, MonthlyChoiceOpensTheMonthlySample)
{
    test::TempDir dir;
    Start run;
    run.ui.firstRunAnswer.closingUnit = ClosingUnit::Month;
    ASSERT_TRUE(run.start(dir.file("d")));
    EXPECT_EQ(run.session.com().cashBookPath, dir.file("d") + "/CashBox/令和１(月締用).csv");
    EXPECT_EQ(run.session.com().closingUnit(), ClosingUnit::Month);
}

TEST(Startup, SecondStartChangesNothing)
{
    test::TempDir dir;
    const std::string data = dir.file("d");
    {
        Start first;
        ASSERT_TRUE(first.start(data));
    }
    auto before = snapshot(data);
    Start second;
    ASSERT_TRUE(second.start(data));
    EXPECT_FALSE(second.session.start.firstRun);
    EXPECT_EQ(second.ui.firstRunDialogShown, 0);
    EXPECT_TRUE(second.messages.shown.empty());
    EXPECT_EQ(snapshot(data), before);
    second.session.tick();
    EXPECT_FALSE(second.ui.closed);
}

TEST(Startup, FirstRunNeverOverwritesExistingFiles)
{
    test::TempDir dir;
    const std::string data = dir.file("d");
    fs::create_directories(data + "/CashBox");
    test::writeBytes(data + "/CashBox/令和１(年締用).csv", "mine");
    test::writeBytes(data + "/gKouza.txt", "");
    Start run;
    ASSERT_TRUE(run.start(data));
    EXPECT_EQ(test::readBytes(data + "/CashBox/令和１(年締用).csv"), "mine");
    EXPECT_TRUE(fs::exists(VZ_SHARE_DIR "/samples/令和１(年締用).csv")); // nothing moved away
}

TEST(Startup, BookArgumentBecomesTheLastBookAndSkipsTheDialog)
{
    test::TempDir dir;
    fs::create_directories(dir.file("Other"));
    fs::copy_file(VZ_SHARE_DIR "/samples/令和１(年締用).csv", dir.file("Other/My.CSV"));
    {
        Start first;
        ASSERT_TRUE(first.start(dir.file("d"), dir.file("Other/My.CSV")));
        EXPECT_EQ(first.ui.firstRunDialogShown, 0);
        EXPECT_EQ(first.session.com().cashBookPath, dir.file("Other/My.CSV"));
    }
    Start run;
    ASSERT_TRUE(run.start(dir.file("d"), dir.file("Other/My.CSV")));
    EXPECT_EQ(run.session.com().cashBookPath, dir.file("Other/My.CSV")); // never lower-cased
    EXPECT_EQ(run.session.com().cashBookFolder, dir.file("Other"));
}

TEST(Startup, DataFolderChoice)
{
    TestPlatform platform;
    platform.documents = "/srv/u/Documents";
    EXPECT_EQ(chooseDataFolder("", platform), "/srv/u/Documents/rureVA");
    platform.env["VOZIROD_DATA"] = "/srv/cash/";
    EXPECT_EQ(chooseDataFolder("", platform), "/srv/cash");
    EXPECT_EQ(chooseDataFolder("/opt/books", platform), "/opt/books");
}

TEST(Startup, FailuresEndTheProgramWithTheirMessages)
{
    test::TempDir dir;
    // An ordinary run (settings present) without "CashBox".
    {
        const std::string data = dir.file("nocash");
        fs::create_directories(data);
        test::writeBytes(data + "/VoroZer.ini", "");
        Start run;
        EXPECT_FALSE(run.start(data));
        EXPECT_TRUE(run.session.start.startupFailed);
        EXPECT_EQ(run.messages.lastText(), data + "/CashBox が見つかりません。フォルダを確認して下さい。");
        run.session.tick();
        EXPECT_TRUE(run.ui.closed);
    }
    // A data folder that cannot be created (a file stands in its way).
    {
        test::writeBytes(dir.file("file"), "x");
        const std::string data = dir.file("file/rureVA");
        Start run;
        EXPECT_FALSE(run.start(data));
        EXPECT_EQ(run.messages.lastText(),
                  data + " フォルダが見つかりません。rureVAを書き換えないで正しくインストールして下さい。");
        EXPECT_FALSE(fs::exists(dir.file("file/rureVA")));
    }
}

// A first run whose program files are missing says which, ends, and leaves no data folder
// behind that a later start would take for an installed one; files the data folder already
// holds are not needed.
TEST(Startup, FirstRunWithoutTheProgramsFilesCreatesNothing)
{
    test::TempDir dir;
    // The program's samples but one, and none at all.
    const std::string partial = dir.file("partial");
    fs::create_directories(partial + "/samples");
    for (const FirstRunFile &f : firstRunFiles())
        if (std::string(f.source) != "kamoku3.kmd")
            fs::copy_file(std::string(VZ_SHARE_DIR "/samples/") + f.source, partial + "/samples/" + f.source);
    const std::string absent = dir.file("absent");
    std::string allMissing;
    for (const FirstRunFile &f : firstRunFiles())
        allMissing += "\r" + absent + "/samples/" + f.source;

    struct Case {
        const char *what;
        std::string share;
        bool folderBefore;      // the data folder exists (empty) before the start
        std::string heldBefore; // a file the data folder holds before, under it
        std::string missing;    // "": the start goes on
    };
    const std::vector<Case> cases = {
        {"no program data folder", absent, false, "", allMissing},
        {"one list missing", partial, false, "", "\r" + partial + "/samples/kamoku3.kmd"},
        {"an empty folder the user made stays as it was", absent, true, "", allMissing},
        {"the data folder already holds the missing list", partial, true, "CashCode/kamoku3.kmd", ""},
    };
    for (const Case &c : cases) {
        const std::string data = dir.file(std::string("data-") + std::to_string(&c - cases.data()));
        if (c.folderBefore)
            fs::create_directories(data);
        if (!c.heldBefore.empty()) {
            fs::create_directories(fs::path(data + "/" + c.heldBefore).parent_path());
            test::writeBytes(data + "/" + c.heldBefore, "mine");
        }
        Start run(c.share);
        const bool started = run.start(data);
        EXPECT_EQ(started, c.missing.empty()) << c.what;
        if (c.missing.empty()) {
            EXPECT_TRUE(fs::exists(data + "/VoroZer.ini")) << c.what;
            EXPECT_EQ(test::readBytes(data + "/" + c.heldBefore), "mine") << c.what;
            continue;
        }
        EXPECT_EQ(run.messages.lastText(), startup_text::kInstallFilesMissing + c.missing) << c.what;
        EXPECT_EQ(fs::exists(data), c.folderBefore) << c.what;
        EXPECT_TRUE(!c.folderBefore || fs::is_empty(data)) << c.what;
        run.session.tick();
        EXPECT_TRUE(run.ui.closed) << c.what;
    }
}

// The batch tool's init finds the program's files beside its own executable: a copy of it
// without them fails with their names and creates no data folder.
TEST(Startup, InitOfABatchToolWithoutItsFilesFails)
{
    if (!fs::exists(VZ_CLI_PATH))
        GTEST_SKIP() << "daxilo-cli is not built";
    test::TempDir dir;
    fs::create_directories(dir.file("prefix/bin"));
    const std::string tool = dir.file("prefix/bin/daxilo-cli");
    std::error_code ec;
    fs::create_hard_link(VZ_CLI_PATH, tool, ec);
    if (ec)
        fs::copy_file(VZ_CLI_PATH, tool);
    const std::string data = dir.file("data");
    const test::CommandRun run = test::runCommand("env -u VOZIROD_DATA ASAN_OPTIONS=detect_leaks=0 '" + tool +
                                                  "' --data-folder '" + data + "' init");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(dir.file("prefix/share/vozirod/samples/kamoku3.kmd")), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("見つからないファイル："), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(data));
}

// A data folder that takes no files: an installed one opens for viewing (one notice; the
// last book is shown and cannot be saved there; settings writes fail with their own
// message and the program still ends); a first run cannot install into it and ends.
// Run as an unprivileged user (see testutil).
TEST(Startup, AReadOnlyDataFolderOpensForViewing)
{
    const bool passed = test::runWithoutPrivileges([] {
        test::TempDir dir;
        const std::string data = dir.file("d");
        {
            Start first;
            ASSERT_TRUE(first.start(data));
        }
        for (const char *sub : {"", "/CashBox", "/BankBox", "/CashCode"})
            ::chmod((data + sub).c_str(), 0555);
        const auto before = snapshot(data);
        {
            Start run;
            ASSERT_TRUE(run.start(data));
            EXPECT_FALSE(run.session.start.startupFailed);
            EXPECT_TRUE(run.session.folders.dataFolderReadOnly);
            ASSERT_EQ(run.messages.shown.size(), 1u);
            EXPECT_EQ(run.messages.lastText(), std::string(startup_text::kDataFolderViewOnlyBefore) + data +
                                                   startup_text::kDataFolderViewOnlyAfter);
            EXPECT_TRUE(run.session.document().file().notWritable);
            EXPECT_GT(run.session.book().maxl(), 30);
            // The last book changes; its settings line cannot be written: the message, then the end.
            run.ui.nextFile = data + "/CashBox/" + kMonthlySample;
            ASSERT_TRUE(run.session.loadBook(LoadSender::Open));
            run.messages.shown.clear();
            EXPECT_TRUE(queryClose(run.session));
            EXPECT_EQ(run.messages.lastText(), "コマンドファイルが書き込みできません。");
            EXPECT_TRUE(run.session.closing);
        }
        EXPECT_EQ(snapshot(data), before);

        const std::string fresh = dir.file("fresh");
        fs::create_directory(fresh);
        ::chmod(fresh.c_str(), 0555);
        Start install;
        EXPECT_FALSE(install.start(fresh));
        EXPECT_TRUE(install.session.start.startupFailed);
        EXPECT_EQ(install.messages.lastText(), std::string(startup_text::kDataFolderReadOnlyBefore) + fresh +
                                                   startup_text::kDataFolderReadOnlyAfter);
        for (const char *sub : {"", "/CashBox", "/BankBox", "/CashCode"})
            ::chmod((data + sub).c_str(), 0755);
    });
    EXPECT_TRUE(passed);
}

TEST(Startup, NewEraNoticeWhileThePreviousEraIsSet)
{
    test::TempDir dir;
    const std::string data = dir.file("d");
    {
        Start first;
        ASSERT_TRUE(first.start(data));
        first.session.com().currentEraName = "平成";
        ASSERT_TRUE(first.session.settingsFiles()->writeCom(first.session.com()));
    }
    Start run;
    ASSERT_TRUE(run.start(data));
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.lastText(),
              "新元号が始まりました。「設定．．．詳細設定」で和暦元号を書き換えて下さい。");
}
