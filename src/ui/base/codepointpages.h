// A value per character of the Basic Multilingual Plane, for widths measured once and then
// looked up for every character of every text: pages of 256 characters, each made (filled
// with the "not known yet" value) when one of its characters is first asked for.
#pragma once

#include <array>
#include <memory>

namespace vz::ui {

template <class T> class CodePointPages {
public:
    explicit CodePointPages(T unknown) : m_unknown(unknown) {}
    // The value of `c` (at most U+FFFF), to read or set; `unknown` until set.
    T &operator[](char32_t c)
    {
        auto &page = m_pages[(c >> 8) & 0xFF];
        if (!page) {
            page = std::make_unique<std::array<T, 256>>();
            page->fill(m_unknown);
        }
        return (*page)[c & 0xFF];
    }

private:
    T m_unknown;
    std::array<std::unique_ptr<std::array<T, 256>>, 256> m_pages;
};

} // namespace vz::ui
