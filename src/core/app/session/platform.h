// The machine as the commands see it: folders, help and the desktop's handlers.
// (The date and time come from a Clock, calendar/clock.h.) The GUI implements it with Qt; tests and the batch
// tool with plain C++.
#pragma once

#include "settings/settingsservices.h"

#include <string>

namespace vz {

class Platform {
public:
    virtual ~Platform() = default;
    // The user's documents folder (XDG).
    virtual std::string documentsFolder() const = 0;
    // The program's own data folder (samples, Readme, help pages).
    virtual std::string programDataFolder() const = 0;
    // The value of an environment variable, empty when unset.
    virtual std::string environment(const char *name) const = 0;
    // Screen pixels per inch at start-up (96 at standard scale).
    virtual int pixelsPerInch() const = 0;
    // Help page for a context number, a web address, a file with its default handler.
    // True when the path lies on removable media (never remembered as the last book).
    virtual bool isRemovable(const std::string &path) const = 0;
    virtual void openHelp(int topic) = 0;
    virtual bool openWithDesktop(const std::string &pathOrUrl) = 0;

    // The settings dialogs' fonts, printer papers and colour dialog.
    virtual SettingsServices settingsServices() = 0;
    // Screen pixels per inch now (the user may change the scale while the program runs).
    virtual int currentPixelsPerInch() const { return pixelsPerInch(); }
    // The system's message font (the settings' font scope gives it back to the window).
    virtual std::string systemFontName() const { return {}; }
};

// Plain implementation for the batch tool and tests: $HOME and the
// XDG user-dirs file, the data folder found next to the executable, 96 pixels per inch.
class SystemPlatform : public Platform {
public:
    explicit SystemPlatform(std::string programDataFolder) : m_programData(std::move(programDataFolder)) {}
    std::string documentsFolder() const override;
    std::string programDataFolder() const override { return m_programData; }
    std::string environment(const char *name) const override;
    int pixelsPerInch() const override { return ppi; }
    bool isRemovable(const std::string &path) const override;
    void openHelp(int) override {}
    bool openWithDesktop(const std::string &) override { return false; }
    SettingsServices settingsServices() override { return {&fonts, &papers, nullptr}; }
    int currentPixelsPerInch() const override { return currentPpi ? currentPpi : ppi; }

    int ppi = 96;
    int currentPpi = 0; // 0: as at start
    FixedFontCatalog fonts;
    FixedPaperCatalog papers;

private:
    std::string m_programData;
};

// The program's data folder for an executable: <exe folder>/../share/vozirod.
std::string programDataFolderFor(const std::string &executablePath);

// The file of the running program: the kernel's link /proc/self/exe, else argv[0]. A program
// started through PATH gets a bare name in argv[0], which says nothing about its folder.
std::string runningExecutablePath(const std::string &argv0);

} // namespace vz
