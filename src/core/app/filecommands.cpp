// The file commands of the main window.
#include "app/session.h"

namespace vz {

void registerFileCommands(Session &s)
{
    s.defineCommand(Cmd::FileOpen, {[&s] { return s.loadBook(LoadSender::Open, s.document().deposit); }});
    s.defineCommand(Cmd::FileSave, {[&s] { return s.saveBook(SaveSender::Overwrite); }});
    s.defineCommand(Cmd::FileSaveAs, {[&s] { return s.saveBook(SaveSender::SaveAs); }});
    // Backups are read into the cash book only.
    s.defineCommand(Cmd::LoadBackup, {[&s] { return s.loadBook(LoadSender::LoadBackup, false); },
                                      [&s] { return !s.document().deposit; }});
}

} // namespace vz
