// The file commands of the main window.
#include "app/session/commandactions.h"
#include "app/session/session.h"

namespace vz {

bool action::openBook(Session &s)
{
    return s.loadBook(LoadSender::Open, s.document().file().deposit);
}

bool action::saveBook(Session &s)
{
    return s.saveBook(SaveSender::Overwrite);
}

bool action::saveBookAs(Session &s)
{
    return s.saveBook(SaveSender::SaveAs);
}

// Backups are read into the cash book only.
bool action::loadBackup(Session &s)
{
    return s.loadBook(LoadSender::LoadBackup, false);
}

} // namespace vz
