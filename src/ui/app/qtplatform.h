// The platform interface with Qt: XDG documents folder, logical DPI, help window and
// the desktop's default handlers.
#pragma once

#include "app/platform.h"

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

private:
    int m_ppi = 96;
};

} // namespace vz::ui
