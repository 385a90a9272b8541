// TextMeasurer over QFontMetrics: the GUI's way to feed font-dependent layout rules.
#pragma once

#include "base/textmeasurer.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace vz::ui {

class QtTextMeasurer : public vz::TextMeasurer {
public:
    explicit QtTextMeasurer(const QFont &font) : m_metrics(font) {}
    int textWidth(std::string_view utf8) const override
    {
        return m_metrics.horizontalAdvance(
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    int textHeight() const override { return m_metrics.height(); }

private:
    QFontMetrics m_metrics;
};

inline QString qs(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string u8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace vz::ui
