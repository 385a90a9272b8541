// daxilo-cli chart BOOK OUT.pdf|OUT.png|OUT.svg [--kind months|subjects|balance] [--combined]:
// one of the year's charts of a book opened as 開く opens it (with every account's deposit
// book when combined), drawn as the chart window draws it. SVG is written by the core; PDF
// and PNG need the Qt painting (offscreen unless another platform is set).
#include "app/analysis/chartcommands.h"
#include "clisession.h"
#include "io/atomicfile.h"

#include <iostream>

#ifdef VZ_CLI_WITH_QT
#include "ui/chart/chartoutput.h"
#include "ui/report/renderinggui.h"

#include <optional>
#endif

namespace {

const char *const kUsage = "usage: daxilo-cli [--data-folder DIR] chart BOOK OUT.pdf|OUT.png|OUT.svg "
                           "[--kind months|subjects|balance] [--combined]\n";

// Case-insensitive suffix test. Only the tail is lowered, and only ASCII A to Z, so "Out.PNG"
// matches ".png"; the suffix passed in must already be lower case. A name shorter than the suffix,
// such as "pdf" against ".pdf", fails.
bool endsWith(const std::string &s, const char *suffix)
{
    const std::string end = suffix;
    if (s.size() < end.size())
        return false;
    std::string tail = s.substr(s.size() - end.size());
    for (char &c : tail)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return tail == end;
}

// Options may appear anywhere among the arguments, and everything else is positional; exactly two
// positionals (BOOK, OUT) are required. A trailing --kind with no value falls through as a
// positional, so it fails the checks below.
int runChart(vz::cli::Context &context, const std::vector<std::string> &args)
{
    std::vector<std::string> positional;
    vz::ChartKind kind = vz::ChartKind::Months;
    bool combined = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--combined") {
            combined = true;
        } else if (args[i] == "--kind" && i + 1 < args.size()) {
            const std::optional<vz::ChartKind> k = vz::chartKindOf(args[++i]);
            if (!k) {
                std::cerr << kUsage;
                return 2;
            }
            kind = *k;
        } else {
            positional.push_back(args[i]);
        }
    }
    // The output type comes only from OUT's extension. "chart.SVG" picks the SVG writer, ".pdf" or
    // ".png" picks the painted path, and anything else is a usage error.
    const bool svg = positional.size() == 2 && endsWith(positional[1], ".svg");
    const bool painted =
        positional.size() == 2 && (endsWith(positional[1], ".pdf") || endsWith(positional[1], ".png"));
    if (!svg && !painted) {
        std::cerr << kUsage;
        return 2;
    }
#ifdef VZ_CLI_WITH_QT
    // The rendering GUI is created only for painted output, before the session is made, and it
    // lives until the file is written.
    std::optional<vz::ui::RenderingGui> gui;
    if (painted)
        gui.emplace();
#else
    if (painted) {
        std::cerr << "daxilo-cli: this build draws charts as SVG only\n";
        return 2;
    }
#endif
    vz::cli::CliSession cli(context, *context.messages);
    if (!cli.start(context, false) || !cli.openForReading(positional[0]))
        return 1;
    vz::ChartWindow window = vz::chartWindowOf(cli.session);
    // A failed show ends with exit 1 before any file is written.
    if (!window.show(kind, combined))
        return 1;
    const vz::print::ChartPicture picture = window.picture();
    if (svg) {
        // The SVG text is written with writeFileAtomic; on failure its error text is printed
        // beside the path.
        const vz::WriteResult written = vz::writeFileAtomic(positional[1], vz::print::chartSvg(picture));
        if (!written.ok) {
            std::cerr << "daxilo-cli: " << positional[1] << ": " << written.error << "\n";
            return 1;
        }
    }
#ifdef VZ_CLI_WITH_QT
    else {
        QString error;
        if (!vz::ui::writeChartFile(QString::fromStdString(positional[1]), picture, error)) {
            context.messages->error(error.toStdString());
            return 1;
        }
    }
#endif
    std::cout << positional[1] << ": " << vz::print::chartCaption(kind) << "\n";
    return 0;
}

vz::cli::CliCommand reg("chart",
                        "chart BOOK OUT.pdf|OUT.png|OUT.svg [--kind months|subjects|balance] [--combined] - "
                        "draw one of the year's charts of a book (one landscape A4 page)",
                        &runChart);

} // namespace
