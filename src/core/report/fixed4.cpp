// Text form of the report engine's fixed-point numbers.
#include "report/fixed4.h"

namespace vz::report {

std::string Fixed4::toString() const
{
    std::int64_t v = m_raw < 0 ? -m_raw : m_raw;
    std::string text = (m_raw < 0 ? "-" : "") + std::to_string(v / kOne);
    std::int64_t frac = v % kOne;
    if (frac != 0) {
        std::string digits = std::to_string(frac + kOne).substr(1); // four digits with leading zeros
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

} // namespace vz::report
