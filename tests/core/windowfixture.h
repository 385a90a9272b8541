// A session on a temporary data folder as the main window drives it: a first run, then
// (for most tests) an ordinary start on the same folder, with scripted answers, a fixed
// clock and a platform that records help topics and desktop openings.
#pragma once

#include "app/session/session.h"
#include "base/scriptedmessages.h"
#include "settings/settingsfiles.h"
#include "testutil.h"

#include <memory>
#include <string>
#include <vector>

namespace vz::test {

class RecordingPlatform : public SystemPlatform {
public:
    RecordingPlatform() : SystemPlatform(VZ_SHARE_DIR) {}
    std::string environment(const char *) const override { return {}; }
    std::string documentsFolder() const override { return "/nonexistent"; }
    // Paths holding the marker count as removable media.
    bool isRemovable(const std::string &path) const override
    {
        return !removableMarker.empty() && path.find(removableMarker) != std::string::npos;
    }
    std::string removableMarker;
    void openHelp(int topic) override { helpTopics.push_back(topic); }
    bool openWithDesktop(const std::string &target) override
    {
        opened.push_back(target);
        return true;
    }
    std::vector<int> helpTopics;
    std::vector<std::string> opened;
};

struct WindowFixture {
    TempDir dir;
    RecordingPlatform platform;
    ScriptedMessages messages;
    DefaultUserInterface ui{messages};
    FixedClock clock{2026, 12, 12};
    std::string data = dir.file("data");
    std::unique_ptr<Session> owned;

    // ordinaryRun: after the first run, the program starts again on the same folder.
    explicit WindowFixture(bool ordinaryRun = true)
    {
        start();
        if (ordinaryRun)
            start();
    }
    void start()
    {
        owned.reset();
        owned = std::make_unique<Session>(platform, ui, clock);
        StartupOptions options;
        options.dataFolderOption = data;
        options.fontName = "ＭＳ ゴシック";
        options.loadLastBook = false;
        owned->create(options);
        owned->show();
        owned->firstActivation();
        messages.shown.clear();
        ui.closed = false;
    }
    Session &s() { return *owned; }
    std::string cash(const std::string &name) const { return data + "/CashBox/" + name; }
    std::string bank(const std::string &name) const { return data + "/BankBox/" + name; }
    std::string ini() const { return data + "/VoroZer.ini"; }
    bool open(const std::string &path, bool deposit = false)
    {
        ui.nextFile = path;
        const bool ok = owned->loadBook(LoadSender::Open, deposit);
        messages.shown.clear();
        return ok;
    }
    bool openSample() { return open(cash("令和１(年締用).csv")); }
    // "VoroZer.ini" as a fresh reader sees it.
    ComRecord readIni()
    {
        ScriptedMessages quiet;
        SettingsFiles files(data, quiet);
        ComRecord c;
        files.readCom(c, MachineDefaults{data, "x", 9});
        return c;
    }
    bool shown(const std::string &text) const
    {
        for (const MessageRequest &m : messages.shown)
            if (m.text == text)
                return true;
        return false;
    }
};

} // namespace vz::test
