// The one-second timer of the main window while it is the active window.
#include "app/session.h"
#include "app/startup.h"

namespace vz {

void Session::tick()
{
    if (closing)
        return;
    if (instError || newSetup) {
        // A failed start-up closes at the first tick; a first run ends here.
        if (!instError)
            messages().information(startup_text::kInstallFinished);
        closing = true;
        m_ui.closeMainWindow();
    }
}

} // namespace vz
