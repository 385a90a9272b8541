/*
 * Sets up Qt's GUI for drawing pages without a window. When no application exists yet, it makes a
 * QGuiApplication on the offscreen platform unless QT_QPA_PLATFORM is already set. It then
 * installs the print fonts' substitutions and records the primary screen's logical vertical
 * resolution, rounded, for the layouts to measure at.
 */
#include "ui/report/renderinggui.h"

#include "ui/report/reportfonts.h"

#include <QScreen>
#include <cmath>
#include <string>

namespace vz::ui {

RenderingGui::RenderingGui(const char *programName)
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps argc and argv for the application's lifetime.
        static int argc = 1;
        static std::string name;
        static char *argv[] = {nullptr, nullptr};
        name = programName;
        argv[0] = name.data();
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    installFontSubstitutions();
    // Without a primary screen the resolution stays at 96.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_screenPpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

RenderingGui::~RenderingGui() = default;

} // namespace vz::ui
