// The chart window's model.
#include "app/analysis/chartwindow.h"

namespace vz {

ChartWindow::ChartWindow(InputSource input, TitleSource title, std::string fontName, Messages &messages)
    : m_input(std::move(input)), m_title(std::move(title)), m_fontName(std::move(fontName)),
      m_messages(messages)
{
}

bool ChartWindow::show(ChartKind kind, bool combined)
{
    // The input is asked for again at each show, so switching charts picks up edits made since.
    const std::optional<ChartInput> input = m_input(combined);
    if (!input)
        return false;
    ChartData data = makeChartData(*input, kind, m_messages);
    if (!data.made)
        return false;
    // The window's state changes only after both the input and the figures were made, so a failed
    // show keeps the previous chart.
    m_data = std::move(data);
    m_kind = kind;
    m_combined = combined;
    m_shownTitle = m_title(combined);
    return true;
}

print::ChartPicture ChartWindow::picture() const
{
    print::ChartPicture p;
    p.title = m_shownTitle;
    p.kind = m_kind;
    // Null when no chart was ever made, so drawers must test it.
    p.data = m_data.made ? &m_data : nullptr;
    p.fontName = m_fontName;
    return p;
}

std::string ChartWindow::fileBaseName() const
{
    std::string name = m_shownTitle + "_" + print::chartCaption(m_kind);
    // Spaces, slashes and backslashes become underscores, so "A B/C" gives "A_B_C"; other
    // characters stay.
    for (char &c : name)
        if (c == ' ' || c == '/' || c == '\\')
            c = '_';
    return name;
}

} // namespace vz
