// Comma-text splitting and joining.
#include "calendar/commatext.h"

namespace vz {

namespace {

// U+0001..U+0020 end an unquoted field.
bool isBlank(char c)
{
    // The unsigned cast keeps bytes of 0x80 and above, such as the bytes of multi-byte UTF-8
    // characters, out of the blank range where char is signed.
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 0x20;
}

} // namespace

std::vector<std::string> splitCommaText(std::string_view line)
{
    line = line.substr(0, line.find('\0')); // the text ends at a NUL, as a C string would
    std::vector<std::string> fields;
    std::size_t p = 0;
    const std::size_t n = line.size();
    auto skipBlanks = [&] {
        while (p < n && isBlank(line[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string field;
        // Without a closing quote the field runs to the end of the line.
        if (line[p] == '"') {
            // A quoted field runs to the closing quote; a doubled quote stands for one.
            ++p;
            while (p < n) {
                if (line[p] == '"') {
                    if (p + 1 < n && line[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
        } else {
            const std::size_t start = p;
            // An unquoted field stops at a blank too, so "a b" splits into two fields "a" and "b".
            while (p < n && line[p] != ',' && !isBlank(line[p]))
                ++p;
            field.assign(line.substr(start, p - start));
        }
        fields.push_back(std::move(field));
        // Text right after a closing quote is not joined to it: "ab"cd gives "ab" and then "cd" as
        // the next field.
        skipBlanks();
        // A comma right after another comma starts an unquoted field of length zero, which is how
        // ",," yields an empty field; an empty line yields no fields at all.
        if (p < n && line[p] == ',') {
            ++p;
            if (p == n)
                fields.emplace_back();
            skipBlanks();
        }
    }
    return fields;
}

std::string joinCommaText(const std::vector<std::string> &fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string &f = fields[i];
        // Any byte from 1 to 0x20 forces quoting; an empty field is written as nothing between its
        // commas.
        bool quote = false;
        for (char c : f)
            if (c == ',' || c == '"' || isBlank(c))
                quote = true;
        if (!quote) {
            out += f;
            continue;
        }
        out += '"';
        for (char c : f) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

} // namespace vz
