/*
 * Keeps the preview window's page position and zoom without any widgets. The constructor raises
 * page count and resolution to at least 1 and opens at the 100 % view. The four navigation calls
 * move m_page within 1..m_pageCount. showActualSize and showFitted each rewrite m_fitted,
 * m_percent and m_scales together, so percent() and scales() describe the same view. rememberSize
 * stores in the settings which of the two views is current.
 */
#include "print/previewmodel.h"

#include <algorithm>

namespace vz::print {

using report::Fixed4;

PreviewModel::PreviewModel(int pageCount, int screenPpi, int fontSize)
    : m_pageCount(std::max(1, pageCount)), m_screenPpi(std::max(1, screenPpi)), m_fontSize(fontSize)
{
    // A new model starts at the 100 % view, with scales from actualSizeScales.
    showActualSize();
}

bool PreviewModel::first()
{
    if (atFirst())
        return false;
    m_page = 1;
    return true;
}

bool PreviewModel::previous()
{
    if (atFirst())
        return false;
    --m_page;
    return true;
}

bool PreviewModel::next()
{
    if (atLast())
        return false;
    ++m_page;
    return true;
}

bool PreviewModel::last()
{
    if (atLast())
        return false;
    m_page = m_pageCount;
    return true;
}

void PreviewModel::showActualSize()
{
    m_fitted = false;
    m_percent = 100;
    m_scales = actualSizeScales(m_screenPpi, m_fontSize);
}

void PreviewModel::showFitted(int clientWidth, int clientHeight, int pageWidth, int pageHeight,
                              bool landscape, const std::function<int(Fixed4 f)> &fittedFontSize)
{
    // Converts layout scale to screen terms: at 120 ppi the ratio is 1.25, at 96 it is 1.
    const Fixed4 ppiRatio = Fixed4::ratio(m_screenPpi, 96);
    Fixed4 s = m_scales.s;
    pageWidth = std::max(1, pageWidth);
    pageHeight = std::max(1, pageHeight);
    // A fit is computed only when the current scale is at least 1; a smaller scale is kept
    // unrounded, and only percent, f and the font follow it.
    if (s >= Fixed4(1)) {
        // Client height minus a 30 margin, over the page height: 800 px at 96 ppi on a 1000-unit
        // page gives 0.77.
        const Fixed4 byHeight = (Fixed4(clientHeight) * ppiRatio - Fixed4(30)) / Fixed4(pageHeight);
        const Fixed4 byWidth = (Fixed4(clientWidth) * ppiRatio - Fixed4(30)) / Fixed4(pageWidth);
        if (!landscape) {
            if (clientHeight - 30 < pageHeight)
                s = byHeight;
            s = std::min(s, byWidth);
        } else {
            if (clientWidth < pageWidth)
                s = byWidth;
            s = std::min(s, byHeight);
        }
        // Whole percent, at least 10 %.
        s = Fixed4::fromRaw(std::max<std::int64_t>(1000, s.raw() / 100 * 100));
    }
    m_fitted = true;
    // A raw 7700 (0.77) gives 77 %.
    m_percent = static_cast<int>(s.raw() / 100);
    m_scales.s = s;
    // f is s with the screen ratio removed: s 1.0 at 120 ppi gives f 0.8.
    m_scales.f = s / ppiRatio;
    m_scales.printing = false;
    // The screen font size is kept at 100 % or when no callback is given.
    m_scales.tableFontSize = m_percent == 100 || !fittedFontSize ? m_fontSize : fittedFontSize(m_scales.f);
}

std::string PreviewModel::rememberSize(ComRecord &com) const
{
    // The setting is '0' for the 100 % view and 'S' for the fitted one; the matching message is
    // returned.
    if (!m_fitted) {
        com.setPreviewSizeState('0');
        return kRememberActualSize;
    }
    com.setPreviewSizeState('S');
    return kRememberFittedSize;
}

} // namespace vz::print
