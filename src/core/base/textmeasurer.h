// Measures text in pixels for layout rules that depend on the font (message box,
// grid column fitting). The GUI measures with QFontMetrics; tests use a fixed advance.
#pragma once

#include "io/encoding.h"

#include <string_view>

namespace vz {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int textWidth(std::string_view utf8) const = 0;
    virtual int textHeight() const = 0;
};

// Every one-byte character is `advance` pixels wide, every two-byte character twice that.
class FixedAdvanceMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceMeasurer(int advance = 8, int height = 16) : m_advance(advance), m_height(height) {}
    int textWidth(std::string_view utf8) const override
    {
        return static_cast<int>(cp932Width(utf8)) * m_advance;
    }
    int textHeight() const override { return m_height; }

private:
    int m_advance;
    int m_height;
};

} // namespace vz
