// The Write 3.x file: header page, text from byte 128, then whole 128-byte
// pages: character property pages, paragraph property pages and the font
// face-name table. A property page holds the first text position it covers,
// an array of 6-byte entries (end position, offset of the property), the
// properties themselves and, in its last byte, the number of entries.
#include "data/docs/write_format.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <map>

namespace wri {

namespace {

constexpr size_t PageSize = 128;
constexpr uint16_t WriteMagic = 0137061; // Write document without OLE objects
constexpr uint16_t WriteTool = 0125400;

void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v & 0xff);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    put16(out, at, static_cast<uint16_t>(v & 0xffff));
    put16(out, at + 2, static_cast<uint16_t>(v >> 16));
}

// One formatted stretch of the text: [.., end) with its property bytes (the
// prefix of the full property, without its count byte).
struct Span {
    uint32_t end;
    std::vector<uint8_t> prop;
};

// Character properties: byte 0 reserved (1), byte 1 bold, italic and the
// font's low six bits, byte 2 the size in half points, byte 3 underline,
// byte 4 the font's high three bits.
std::vector<uint8_t> characterProperty(const Run& run) {
    std::vector<uint8_t> p(5, 0);
    p[0] = 1;
    p[1] = static_cast<uint8_t>((run.bold ? 0x01 : 0) | (run.italic ? 0x02 : 0) |
                                ((run.font & 0x3f) << 2));
    p[2] = static_cast<uint8_t>(run.halfPoints);
    p[3] = run.underline ? 0x01 : 0;
    p[4] = static_cast<uint8_t>((run.font >> 6) & 0x07);
    return p;
}

// Paragraph properties: byte 0 reserved (61), byte 1 alignment, then right,
// left and first-line indent and the line spacing (240: single), each 16
// bits, at bytes 4, 6, 8 and 10; bytes 12 to 21 stay zero (body text, no
// tab stops).
std::vector<uint8_t> paragraphProperty(const Paragraph& para) {
    std::vector<uint8_t> p(22, 0);
    p[0] = 61;
    p[1] = static_cast<uint8_t>(para.align);
    put16(p, 4, static_cast<uint16_t>(para.rightIndent));
    put16(p, 6, static_cast<uint16_t>(para.leftIndent));
    put16(p, 8, static_cast<uint16_t>(para.firstLineIndent));
    put16(p, 10, 240);
    return p;
}

// Packs spans that begin at text position `first` into property pages.
std::vector<uint8_t> propertyPages(uint32_t first, const std::vector<Span>& spans) {
    std::vector<uint8_t> pages;
    size_t i = 0;
    while (i < spans.size()) {
        std::vector<uint8_t> page(PageSize, 0);
        put32(page, 0, first);
        size_t entries = 0;
        size_t propStart = PageSize - 1; // properties grow down from byte 126
        std::map<std::vector<uint8_t>, size_t> placed;
        while (i < spans.size()) {
            const Span& span = spans[i];
            const auto known = placed.find(span.prop);
            const size_t need = 6 + (known == placed.end() ? span.prop.size() + 1 : 0);
            const size_t entriesEnd = 4 + 6 * entries;
            if (entriesEnd + need > propStart)
                break;
            size_t at;
            if (known != placed.end()) {
                at = known->second;
            } else {
                propStart -= span.prop.size() + 1;
                at = propStart;
                page[at] = static_cast<uint8_t>(span.prop.size());
                std::copy(span.prop.begin(), span.prop.end(), page.begin() + at + 1);
                placed.emplace(span.prop, at);
            }
            put32(page, entriesEnd, span.end);
            put16(page, entriesEnd + 4, static_cast<uint16_t>(at - 4));
            ++entries;
            first = span.end;
            ++i;
        }
        if (entries == 0)
            throw FormatError("property too large for a page");
        page[PageSize - 1] = static_cast<uint8_t>(entries);
        pages.insert(pages.end(), page.begin(), page.end());
    }
    return pages;
}

// The font face-name table: count, then per font its byte count, family and
// zero-ended name, then a zero count that ends the table.
std::vector<uint8_t> fontTable(const std::vector<Font>& fonts) {
    std::vector<uint8_t> table(2, 0);
    put16(table, 0, static_cast<uint16_t>(fonts.size()));
    for (const Font& font : fonts) {
        const size_t at = table.size();
        table.resize(at + 3);
        put16(table, at, static_cast<uint16_t>(font.name.size() + 2));
        table[at + 2] = static_cast<uint8_t>(font.family);
        table.insert(table.end(), font.name.begin(), font.name.end());
        table.push_back(0);
    }
    table.resize(table.size() + 2, 0);
    if (table.size() > PageSize)
        throw FormatError("font table larger than one page");
    table.resize(PageSize, 0);
    return table;
}

void appendSpan(std::vector<Span>& spans, uint32_t end, std::vector<uint8_t> prop) {
    if (!spans.empty() && spans.back().prop == prop)
        spans.back().end = end;
    else
        spans.push_back({end, std::move(prop)});
}

} // namespace

std::vector<uint8_t> writeDocument(const Document& document) {
    if (document.fonts.empty())
        throw FormatError("a document needs a font");

    std::string text;
    std::vector<Span> characters;
    std::vector<Span> paragraphs;
    for (const Paragraph& para : document.paragraphs) {
        Run mark; // the paragraph mark takes the look of the last run
        for (const Run& run : para.runs) {
            if (run.font < 0 || run.font >= static_cast<int>(document.fonts.size()))
                throw FormatError("font index out of range");
            if (run.text.find_first_of("\r\n") != std::string::npos)
                throw FormatError("line break inside a run");
            text += run.text;
            if (!run.text.empty())
                appendSpan(characters, static_cast<uint32_t>(PageSize + text.size()),
                           characterProperty(run));
            mark = run;
        }
        text += "\r\n";
        appendSpan(characters, static_cast<uint32_t>(PageSize + text.size()),
                   characterProperty(mark));
        appendSpan(paragraphs, static_cast<uint32_t>(PageSize + text.size()),
                   paragraphProperty(para));
    }

    const uint32_t fcMac = static_cast<uint32_t>(PageSize + text.size());
    // Header page, then the text padded to whole pages.
    std::vector<uint8_t> file((fcMac + PageSize - 1) / PageSize * PageSize, 0);
    std::copy(text.begin(), text.end(), file.begin() + PageSize);

    const std::vector<uint8_t> characterPages = propertyPages(PageSize, characters);
    file.insert(file.end(), characterPages.begin(), characterPages.end());
    const auto pnPara = static_cast<uint16_t>(file.size() / PageSize);
    const std::vector<uint8_t> paragraphPages = propertyPages(PageSize, paragraphs);
    file.insert(file.end(), paragraphPages.begin(), paragraphPages.end());
    const auto pnFfntb = static_cast<uint16_t>(file.size() / PageSize);
    const std::vector<uint8_t> fonts = fontTable(document.fonts);
    file.insert(file.end(), fonts.begin(), fonts.end());
    const auto pnMac = static_cast<uint16_t>(file.size() / PageSize);

    put16(file, 0, WriteMagic);
    put16(file, 2, 0);
    put16(file, 4, WriteTool);
    put32(file, 14, fcMac);
    put16(file, 18, pnPara);
    // No footnotes, sections or page table: their pointers name the next
    // part that exists, the font table.
    for (size_t word = 10; word <= 13; ++word)
        put16(file, 2 * word, pnFfntb);
    put16(file, 28, pnFfntb);
    put16(file, 96, pnMac);
    return file;
}

std::string toWindows1252(const std::string& utf8) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string utf16(utf8.size(), u'\0');
    int32_t length = 0;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        throw FormatError("invalid UTF-8");
    utf16.resize(static_cast<size_t>(length));

    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status))
        throw FormatError("no converter for code page 1252");
    // Stop at a character that the code page lacks instead of writing '?'.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(utf16.size() * 2 + 1, '\0');
    const int32_t written =
        ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), utf16.data(),
                        static_cast<int32_t>(utf16.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        throw FormatError("text has a character that code page 1252 lacks");
    out.resize(static_cast<size_t>(written));
    return out;
}

} // namespace wri
