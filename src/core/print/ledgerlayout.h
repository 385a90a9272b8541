// The page layouts of the books on plain paper: "A4" and "A4Y" (title, page and period
// labels over a ruled table with carry and bottom lines), "A4YC" (the company header, the
// table of one month and the stamp block) and the denomination table page. Each page is
// built as items on the report layer, rendered by the report engine and cleared again.
#pragma once

#include "print/pagination.h"
#include "print/printsource.h"
#include "report/reportmeasurer.h"
#include "report/reportpage.h"
#include "report/reportpanel.h"
#include "report/reporttext.h"

#include <functional>
#include <string>
#include <vector>

namespace vz::print {

// The scales of one rendering pass: s multiplies the layout's page units, f the font sizes
// and grid widths; both are exact four-place decimals.
struct RenderScales {
    report::Fixed4 s = 1;
    report::Fixed4 f = 1;
    bool printing = false;
    // The table font's size: the screen font size, or the size fitted to a reduced preview.
    int tableFontSize = 12;
    // The printer writes PDF (the items' PDF drawing mode).
    bool pdf = false;
};

// Shown at most once a pass when an amount is longer than its box on a continuous form (it is
// printed whole, reaching out to the left of the box).
inline constexpr const char *kAmountWiderThanBox =
    "金額が用紙の金額欄に収まらないため、欄の左にはみ出して印刷します。";

// Printing: s 1, f 96 / screen pixels per inch.
RenderScales printingScales(int screenPpi, int fontSize);
// The preview at 100 %: s = screen pixels per inch / 96, f 1.
RenderScales actualSizeScales(int screenPpi, int fontSize);

// A margin setting (-50..50) with a position adjustment, in page units at scale s.
int marginUnits(int setting, int adjustment, report::Fixed4 s);

class LedgerLayout {
public:
    // The source must outlive the layout. Pagination happens here, once.
    LedgerLayout(const PrintSource &source, report::ReportMeasurer &measurer, int screenPpi);

    const PrintSource &source() const { return m_source; }
    const Pagination &pagination() const { return m_pages; }
    int pageCount() const { return m_pages.pageCount(); }
    const std::string &title() const { return m_title; }

    // Called with "用紙幅が不足しました。表のセル幅を狭めてください。" at most once a pass.
    std::function<void(const std::string &)> onWarning;

    // Page size, margins and the layer's place for a pass at these scales.
    void setUpPass(report::ReportPage &page, report::ReportLayer &layer, const RenderScales &scales);
    // The items of page p (1-based) on the layer, after clearing it.
    void buildPage(report::ReportLayer &layer, int p);

private:
    struct Style;
    int u(int n) const;
    // The right edge of the box of a right-aligned amount whose cell ends at the rule `rule`:
    // the figures end as far before the rule as the texts of the cells begin after theirs.
    int figureBoxRight(int rule) const;
    int fontSize(int points) const;
    int measure(const std::string &text, int points);
    int fontHeight(int points);
    report::Font fontOf(int points) const;
    report::ReportText &addText(int x, int y, int w, int h, const std::string &text, int points,
                                const Style &style);
    // An amount in a framed box of its own (the corporate layout's carry and totals).
    void addFramedFigures(int x, int y, int w, int h, const std::string &text, int points,
                          const Style &frame);
    void addBox(int x, int y, int w, int h, report::BgrColor fill, int outline, bool transparent,
                bool rounded);
    void addLine(report::Point from, report::Point to, int width);
    std::string amountText(int column, Money value) const;
    int cellWidth(int column) const;

    void buildHeader(int p);
    void buildTable(int p);
    void buildLineTexts(int j, int y, int h, const std::vector<std::string> &cells);
    void buildCorporateHeader(int p);
    void buildStampBlock(int p);
    void buildDenominationTable();

    // The continuous forms (formlayout.cpp): only texts, placed into the forms' boxes.
    void buildForm(int p);
    void buildHisagoForm(int p);
    void buildOcrForm(int p);
    void addFormText(int x, int y, int w, int h, const std::string &text, int points,
                     report::HorizontalPlacement across, report::Fixed4 pitch);
    int measureWith(const std::string &fontName, const std::string &text, int points);
    void warnAmountTooWide();

    const PrintSource &m_source;
    report::ReportMeasurer &m_measurer;
    int m_screenPpi;
    Pagination m_pages;
    SumTable m_sums;
    std::string m_title;

    // Per pass.
    RenderScales m_scales;
    report::ReportLayer *m_layer = nullptr;
    int m_pageWidth = 0, m_pageHeight = 0;
    int m_left = 0, m_top = 0, m_bottom = 0; // margin values in page units
    bool m_warned = false;
    bool m_amountWarned = false;
    // Per page.
    int m_gridTop = 0;
    std::vector<int> m_columns;               // printed columns
    std::vector<int> m_cellLeft, m_cellWidth; // their rules' left edge and width
    int m_tableWidth = 0, m_tableHeight = 0;
};

} // namespace vz::print
