// The platform interface with Qt: XDG documents folder, logical DPI, help window and
// the desktop's default handlers.
#pragma once

#include "app/session/platform.h"
#include "ui/settings/qtsettingsservices.h"

#include <functional>

namespace vz::ui {

class QtPlatform : public vz::SystemPlatform {
public:
    QtPlatform();
    std::string documentsFolder() const override;
    int pixelsPerInch() const override { return m_ppi; }
    void openHelp(int topic) override;
    bool openWithDesktop(const std::string &pathOrUrl) override;

    std::function<void(int topic)> helpHandler;

    // The settings dialogs' fonts, papers and colour dialog, the scale now, the message font.
    SettingsServices settingsServices() override { return {&m_fonts, &m_papers, &m_colours}; }
    int currentPixelsPerInch() const override;
    std::string systemFontName() const override;

private:
    int m_ppi = 96;
    QtFontCatalog m_fonts;
    QtPaperCatalog m_papers;
    QtColourChooser m_colours;
};

} // namespace vz::ui
