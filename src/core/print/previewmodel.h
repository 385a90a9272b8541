// The print window's state without its widgets: the page shown, the navigation rules, the
// zoom (100 % or fitted to the window) with its layout and font scales, and the size the
// preview opens with next time.
#pragma once

#include "print/ledgerlayout.h"
#include "settings/comrecord.h"

#include <string>

namespace vz::print {

inline constexpr const char *kRememberActualSize = "１００％サイズで次回から表示します。";
inline constexpr const char *kRememberFittedSize = "画面のサイズで次回から表示します。";

class PreviewModel {
public:
    PreviewModel(int pageCount, int screenPpi, int fontSize);

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // Each returns whether the page shown changed (nothing happens at the ends).
    bool first();
    bool previous();
    bool next();
    bool last();
    bool atFirst() const { return m_page <= 1; }
    bool atLast() const { return m_page >= m_pageCount; }

    bool fitted() const { return m_fitted; }
    // Whole percent of the layout scale (100 at the 100 % view).
    int percent() const { return m_percent; }
    const RenderScales &scales() const { return m_scales; }
    // The 100 % view: s = pixels per inch / 96, f 1, the screen font size.
    void showActualSize();
    // Fitted to the scroll area's client size; the page's size at the scales shown now.
    // `fittedFontSize` picks the table font for a font scale (the window measures it).
    void showFitted(int clientWidth, int clientHeight, int pageWidth, int pageHeight, bool landscape,
                    const std::function<int(report::Fixed4 f)> &fittedFontSize);
    // 現在のサイズを初期値とする: the message to show; PreviewSizeState becomes '0' or 'S'.
    std::string rememberSize(ComRecord &com) const;

private:
    int m_pageCount;
    int m_screenPpi;
    int m_fontSize;
    int m_page = 1;
    bool m_fitted = false;
    int m_percent = 100;
    RenderScales m_scales;
};

} // namespace vz::print
