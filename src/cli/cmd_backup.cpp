// daxilo-cli backup DIR and restore DIR: 出納帳データのバックアップ（引越） and 出納帳データの復元（引越）
// with DIR standing for the removable medium the user chose; every question takes its
// preselected answer and every message is printed.
#include "app/backup/backupcommands.h"
#include "clisession.h"
#include "deposit/removablemedia.h"
#include "io/paths.h"

#include <iostream>

namespace {

// Shared by backup and restore. It checks for one MEDIUM argument, starts a full session, offers
// that folder as the medium and runs the command. The exit status is 2 for a usage error or a
// missing folder, 1 for a failed start or a failed command, and 0 on success.
int runOnMedium(vz::cli::Context &context, const std::vector<std::string> &args, const char *name,
                bool (*command)(vz::Session &))
{
    if (args.size() != 1) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] " << name << " MEDIUM\n";
        return 2;
    }
    // The existence check uses the absolute path, but the error message echoes the argument as
    // typed.
    const std::string medium = vz::absolutePath(args[0]);
    if (!vz::folderExists(medium)) {
        std::cerr << "daxilo-cli: no such folder: " << args[0] << "\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false))
        return 1;
    // The provider is installed only after a successful start, so the command sees MEDIUM as its
    // one removable medium. A failed start returns before any medium is offered.
    auto media = std::make_unique<vz::FixedMediaProvider>();
    media->add(medium);
    cli.session.machine.media = std::move(media);
    return command(cli.session) ? 0 : 1;
}

int runBackup(vz::cli::Context &context, const std::vector<std::string> &args)
{
    return runOnMedium(context, args, "backup", &vz::backupData);
}

int runRestore(vz::cli::Context &context, const std::vector<std::string> &args)
{
    return runOnMedium(context, args, "restore", &vz::restoreData);
}

vz::cli::CliCommand backupReg("backup",
                              "backup MEDIUM - copy the data folder to MEDIUM/rureVA "
                              "(出納帳データのバックアップ（引越）)",
                              &runBackup);
vz::cli::CliCommand restoreReg("restore",
                               "restore MEDIUM - copy MEDIUM/rureVA back into the data folder "
                               "(出納帳データの復元（引越）)",
                               &runRestore);

} // namespace
