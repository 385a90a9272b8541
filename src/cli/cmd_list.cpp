// daxilo-cli list FILE: a subject (".kmd") or description (".tkd") list as its picker shows it.
#include "clisession.h"
#include "io/paths.h"
#include "lists/codelist.h"

#include <iostream>

namespace {

// Only the settings are needed, so the session starts for reading. The list file's path is
// resolved after it is made absolute. A .tkd suffix in any case selects a description list, and
// every other name selects a subject list.
int runList(vz::cli::Context &context, const std::vector<std::string> &args)
{
    if (args.size() != 1) {
        std::cerr << "usage: daxilo-cli [--data-folder DIR] list FILE\n";
        return 2;
    }
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.startForReading(context))
        return 1;
    const std::string path = vz::resolvePath(vz::absolutePath(args[0]));
    const vz::ListKind kind =
        vz::endsWithIgnoreCase(path, ".tkd") ? vz::ListKind::Description : vz::ListKind::Subject;
    vz::PickerList list(kind);
    const std::string message = list.load(path);
    // A load message is shown only as a warning and printing continues. The exit status then
    // depends on the list's recorded problem.
    if (!message.empty())
        context.messages->warning(message);
    const vz::ComRecord &com = cli.session.com();
    // Rows are ordered by the settings' pick-by-use choice for that kind before printing, and
    // positions run from 1 to size.
    list.arrange(kind == vz::ListKind::Subject ? com.subjectsPickedByUse() : com.descriptionsPickedByUse());
    for (int pos = 1; pos <= list.size(); ++pos) {
        const vz::ListRow &row = list.at(pos);
        std::cout << list.numberAt(pos) << '\t' << row.code << '\t' << row.name << '\t';
        if (kind == vz::ListKind::Subject)
            std::cout << row.extra << '\t';
        std::cout << vz::usageCountOf(row.count) << '\n';
    }
    return list.problem == vz::ListReadProblem::None ? 0 : 1;
}

vz::cli::CliCommand reg("list",
                        "list FILE - a subject (.kmd) or description (.tkd) list as its picker shows it: No, "
                        "code, name, (subject lists) the display flag, usage count, TAB-separated",
                        &runList);

} // namespace
