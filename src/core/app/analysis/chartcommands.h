// The year's charts as a command of the main window and of scripts: the figures of the shown
// book (of the book a sort or summary view was made from), alone or with every account's
// deposit book as the combined summaries read them.
#pragma once

#include "app/analysis/chartwindow.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace vz {

class DefaultUserInterface;
class Session;
struct BookDocument;

// The rows of the book the shown view was made from, the shown rows when no view is shown.
// The document is not changed.
Book sourceBookOf(const BookDocument &doc);

// What the charts of the shown book are made from; combined adds every account's deposit
// book. nullopt when a deposit book is missing or read only in part (told with the combined
// summaries' messages), or when combined is asked of a deposit book.
std::optional<ChartInput> chartInputOf(Session &s, bool combined);
// The title line: the book's fiscal year and name.
std::string chartTitleOf(Session &s, bool combined);

// The chart window over the shown book.
ChartWindow chartWindowOf(Session &s);

namespace action {
bool openCharts(Session &s);
}

// Script verbs of the charts: "chart [months|subjects|balance] [combined]" prints the figures
// of the shown book; "chartwindow" prints what the last chart window showed. Each returns the
// error of a malformed line, empty when the line was done.
std::string chartScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out, const std::string &rest);
std::string chartWindowScriptVerb(Session &s, DefaultUserInterface &ui, std::ostream &out,
                                  const std::string &rest);

} // namespace vz
