// Window-level commands: 終了, バージョン情報, the Enter modes.
#include "app/session.h"

namespace vz {

void registerWindowCommands(Session &s)
{
    s.defineCommand(Cmd::Exit, {[&s] {
                        s.ui().closeMainWindow();
                        return true;
                    }});
    s.defineCommand(Cmd::About, {[&s] {
                        s.ui().showAbout();
                        return true;
                    }});
    using Mode = Session::EnterMode;
    auto enterMode = [&s](Cmd cmd, Mode mode) {
        s.defineCommand(cmd, {[&s, mode] {
                                  s.enterMode = mode;
                                  return true;
                              },
                              {},
                              [&s, mode] { return s.enterMode == mode; }});
    };
    enterMode(Cmd::EnterRight, Mode::Right);
    enterMode(Cmd::EnterDown, Mode::Down);
    enterMode(Cmd::EnterStay, Mode::Stay);
}

} // namespace vz
