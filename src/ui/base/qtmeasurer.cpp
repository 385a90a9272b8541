// Text widths for layout rules: summed where exact, shaped otherwise.
#include "ui/base/qtmeasurer.h"

#include "ui/base/characterwidths.h"

namespace vz::ui {

QtTextMeasurer::QtTextMeasurer(const QFont &font) : m_font(font), m_metrics(font) {}

QtTextMeasurer::~QtTextMeasurer() = default;

int QtTextMeasurer::textWidth(std::string_view utf8) const
{
    if (!m_characters)
        m_characters = std::make_unique<CharacterWidths>(m_font);
    if (const std::optional<int> summed = m_characters->width(utf8))
        return *summed;
    const auto known = m_widths.find(utf8);
    if (known != m_widths.end())
        return known->second;
    if (m_widths.size() >= kMaxRemembered)
        m_widths.clear();
    const int width =
        m_metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    m_widths.emplace(std::string(utf8), width);
    return width;
}

} // namespace vz::ui
