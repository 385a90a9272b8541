// Paper sizes of the report engine in page units (portrait) and their printer paper codes.
#pragma once

#include "report/reporttypes.h"

namespace vz::report {

// One page unit is one screen pixel at 96 pixels per inch: 378 units are 100 mm.
constexpr int kPageUnitsPer100mm = 378;

struct PaperInfo {
    int width = 0;  // page units, portrait
    int height = 0; // page units, portrait
    int code = 0;   // printer paper code (9 A4, 12 JIS B4, 13 JIS B5, 8 A3, 11 A5); 0 for PaperSize::Unset
};

constexpr PaperInfo paperInfo(PaperSize size)
{
    switch (size) {
    case PaperSize::A4:
        return {794, 1123, 9};
    case PaperSize::B4:
        return {971, 1376, 12};
    case PaperSize::B5:
        return {688, 971, 13};
    case PaperSize::A3:
        return {1123, 1587, 8};
    case PaperSize::A5:
        return {561, 794, 11};
    case PaperSize::Unset:
        break;
    }
    return {};
}

} // namespace vz::report
