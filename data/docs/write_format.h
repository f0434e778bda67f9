// Writes documents in the file format of Microsoft Write 3.x (.WRI): a
// 128-byte header, the text, pages of character and paragraph properties and
// the font table. Plain C++.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace wri {

// Font families as Windows names them (FF_SWISS and so on).
enum class FontFamily : uint8_t { DontCare = 0x00, Roman = 0x10, Swiss = 0x20, Modern = 0x30 };

struct Font {
    std::string name; // face name, e.g. "Arial"
    FontFamily family = FontFamily::DontCare;
};

// A stretch of text with one look. Text is in the Windows ANSI code page
// (1252) and holds no line breaks.
struct Run {
    std::string text;
    int font = 0;        // index into the document's fonts
    int halfPoints = 24; // size: 24 is 12 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align : uint8_t { Left = 0, Center = 1, Right = 2, Justify = 3 };

struct Paragraph {
    std::vector<Run> runs; // may be empty: an empty line
    Align align = Align::Left;
    int16_t leftIndent = 0;      // twips
    int16_t firstLineIndent = 0; // twips, against leftIndent (negative: hanging)
    int16_t rightIndent = 0;     // twips
};

struct Document {
    std::vector<Font> fonts; // at least one; font 0 is the default
    std::vector<Paragraph> paragraphs;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes. Each paragraph ends with CR LF. Throws FormatError for a
// document that the format cannot hold (no font, a bad font index, a line
// break inside a run, too many fonts).
std::vector<uint8_t> writeDocument(const Document& document);

// Converts UTF-8 to the Windows ANSI code page 1252; throws FormatError for a
// character that it lacks.
std::string toWindows1252(const std::string& utf8);

} // namespace wri
