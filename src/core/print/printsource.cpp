/*
 * Maps paper codes from the settings to page sizes, layouts and position adjustments through the
 * single table kPapers. Each row holds member pointers into ComRecord. paperType reads the stored
 * adjustment through them and adds the form's built-in offset. paperAdjustX and paperAdjustY hand
 * out writable pointers to the same fields. Codes are matched exactly by a linear search.
 */
#include "print/printsource.h"

namespace vz::print {

namespace {

struct PaperRow {
    const char *code;
    Layout layout;
    int widthMm, heightMm;
    bool landscape;
    bool monthPaged;
    // Member pointers select which ComRecord field holds this paper's adjustment.
    int ComRecord::*adjustX;
    int ComRecord::*adjustY;
    int extraX, extraY; // built-in offsets of the OCR forms
};

// Every paper code the settings offer, with its page size and position adjustment.
const PaperRow kPapers[] = {
    {"A4", Layout::Plain, 210, 297, false, false, &ComRecord::a4PortraitOffsetX,
     &ComRecord::a4PortraitOffsetY, 0, 0},
    {"A4Y", Layout::Plain, 297, 210, true, false, &ComRecord::a4LandscapeOffsetX,
     &ComRecord::a4LandscapeOffsetY, 0, 0},
    {"A4YC", Layout::Corporate, 297, 210, true, true, &ComRecord::a4CorporateOffsetX,
     &ComRecord::a4CorporateOffsetY, 0, 0},
    {"GB773", Layout::Continuous, 254, 280, false, false, &ComRecord::gb773OffsetX, &ComRecord::gb773OffsetY,
     0, 0},
    {"GB607", Layout::Continuous, 227, 254, false, false, &ComRecord::gb607OffsetX, &ComRecord::gb607OffsetY,
     0, 0},
    {"JDL461", Layout::Continuous, 210, 297, false, true, &ComRecord::jdl461OffsetX,
     &ComRecord::jdl461OffsetY, 9, 0},
    {"JDL577", Layout::Continuous, 297, 210, true, true, &ComRecord::jdl577OffsetX, &ComRecord::jdl577OffsetY,
     17, -9},
    {"JDL465", Layout::Continuous, 210, 297, false, true, &ComRecord::jdl465OffsetX,
     &ComRecord::jdl465OffsetY, 9, 0},
    {"MRC32", Layout::Continuous, 297, 210, true, true, &ComRecord::mrc32OffsetX, &ComRecord::mrc32OffsetY,
     17, -9},
};

const PaperRow *findPaper(const std::string &code)
{
    // Exact, case-sensitive comparison; the first matching row is returned.
    for (const PaperRow &row : kPapers)
        if (code == row.code)
            return &row;
    return nullptr;
}

} // namespace

PaperType paperType(const std::string &code, const ComRecord &com)
{
    PaperType t;
    t.code = code;
    const PaperRow *row = findPaper(code);
    if (!row)
        return t; // plain A4, no adjustment
    t.layout = row->layout;
    t.widthMm = row->widthMm;
    t.heightMm = row->heightMm;
    t.landscape = row->landscape;
    t.monthPaged = row->monthPaged;
    // The stored value plus the built-in offset: for JDL577 a stored X of 3 gives 3 + 17 = 20, and
    // a stored Y of 0 gives −9.
    t.adjustX = com.*(row->adjustX) + row->extraX;
    t.adjustY = com.*(row->adjustY) + row->extraY;
    return t;
}

// Uses the same A4 portrait fields as "A4", so changing them moves both printouts.
PaperType denominationPaper(const ComRecord &com)
{
    PaperType t;
    t.code = "A4";
    t.layout = Layout::Denomination;
    t.monthPaged = true;
    t.adjustX = com.a4PortraitOffsetX;
    t.adjustY = com.a4PortraitOffsetY;
    return t;
}

int *paperAdjustX(ComRecord &com, const std::string &code)
{
    const PaperRow *row = findPaper(code);
    // Points at the stored setting itself, without the built-in offset; the pointer is valid only
    // while com lives.
    return row ? &(com.*(row->adjustX)) : nullptr;
}

int *paperAdjustY(ComRecord &com, const std::string &code)
{
    const PaperRow *row = findPaper(code);
    return row ? &(com.*(row->adjustY)) : nullptr;
}

} // namespace vz::print
