// The chart window without its window: the chart shown (months, subjects or balance, of the
// book alone or combined with the deposit books), its figures and its picture. The figures
// are made when the window opens and when the chart is switched, from the book as it is
// then, unsaved edits included.
#pragma once

#include "lists/chartdata.h"
#include "print/chartdrawing.h"

#include <functional>
#include <optional>
#include <string>

namespace vz {

class ChartWindow {
public:
    // The input of the book alone (combined false) or with the deposit books; nullopt when
    // it cannot be read (the reason was told).
    using InputSource = std::function<std::optional<ChartInput>(bool combined)>;
    // The title line for the book alone or combined.
    using TitleSource = std::function<std::string(bool combined)>;

    ChartWindow(InputSource input, TitleSource title, std::string fontName, Messages &messages);

    static constexpr const char *kCaption = "年間グラフ";
    static constexpr const char *kCombinedCaption = "現金・預金を連結";
    static constexpr const char *kPrintCaption = "印刷";
    static constexpr const char *kCloseCaption = "閉じる";

    // Shows that chart; false (the chart shown stays) when its figures cannot be made.
    bool show(ChartKind kind, bool combined);
    ChartKind kind() const { return m_kind; }
    bool combined() const { return m_combined; }
    bool made() const { return m_data.made; }
    const ChartData &data() const { return m_data; }
    // What the window and the printed page draw.
    print::ChartPicture picture() const;
    // The figures as text (the script's view of the window).
    std::string text() const { return chartDataText(m_data, m_kind); }
    // The name a saved picture is proposed under: the title and the chart's caption.
    std::string fileBaseName() const;

private:
    InputSource m_input;
    TitleSource m_title;
    std::string m_fontName;
    Messages &m_messages;
    ChartKind m_kind = ChartKind::Months;
    bool m_combined = false;
    std::string m_shownTitle;
    ChartData m_data;
};

} // namespace vz
