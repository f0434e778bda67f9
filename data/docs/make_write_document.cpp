// Build tool: turns a German text source (UTF-8) into a Write document.
//
// Source lines: "# " the title, "## " a heading, "- " a list item, four
// blanks a line of a command or a program's message, any other text a line
// of body text; a blank line ends a paragraph. Body and list lines that
// follow one another join with a blank.
//
// Usage: make_write_document SOURCE.txt TARGET.WRI
#include "data/docs/write_format.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

enum FontIndex { Arial = 0, CourierNew = 1 };

enum class Kind { Title, Heading, Item, Code, Body };

struct Block {
    Kind kind;
    std::string text;
};

wri::Run run(const std::string& utf8, int font, int halfPoints, bool bold) {
    wri::Run r;
    r.text = wri::toWindows1252(utf8);
    r.font = font;
    r.halfPoints = halfPoints;
    r.bold = bold;
    return r;
}

wri::Paragraph paragraphFor(const Block& block) {
    wri::Paragraph p;
    switch (block.kind) {
    case Kind::Title:
        p.align = wri::Align::Center;
        p.runs.push_back(run(block.text, Arial, 32, true));
        break;
    case Kind::Heading:
        p.runs.push_back(run(block.text, Arial, 24, true));
        break;
    case Kind::Item:
        p.leftIndent = 567; // 1 cm
        p.firstLineIndent = -283;
        p.runs.push_back(run("\u2022\t" + block.text, Arial, 22, false));
        break;
    case Kind::Code:
        p.leftIndent = 567;
        p.runs.push_back(run(block.text, CourierNew, 20, false));
        break;
    case Kind::Body:
        p.runs.push_back(run(block.text, Arial, 22, false));
        break;
    }
    return p;
}

// Reads the source into blocks; each group of blocks is followed by an
// empty line in the document.
wri::Document parseSource(std::istream& in) {
    wri::Document doc;
    doc.fonts = {{"Arial", wri::FontFamily::Swiss}, {"Courier New", wri::FontFamily::Modern}};
    std::vector<Block> group;
    auto endGroup = [&] {
        if (group.empty())
            return;
        if (!doc.paragraphs.empty())
            doc.paragraphs.push_back(paragraphFor({Kind::Body, ""}));
        for (const Block& b : group)
            doc.paragraphs.push_back(paragraphFor(b));
        group.clear();
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos) {
            endGroup();
        } else if (line.rfind("## ", 0) == 0) {
            group.push_back({Kind::Heading, line.substr(3)});
        } else if (line.rfind("# ", 0) == 0) {
            group.push_back({Kind::Title, line.substr(2)});
        } else if (line.rfind("    ", 0) == 0) {
            group.push_back({Kind::Code, line.substr(4)});
        } else if (line.rfind("- ", 0) == 0) {
            group.push_back({Kind::Item, line.substr(2)});
        } else if (!group.empty() &&
                   (group.back().kind == Kind::Body || group.back().kind == Kind::Item)) {
            group.back().text += " " + line.substr(line.find_first_not_of(' '));
        } else {
            group.push_back({Kind::Body, line});
        }
    }
    endGroup();
    return doc;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: make_write_document SOURCE.txt TARGET.WRI\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    try {
        const std::vector<uint8_t> bytes = wri::writeDocument(parseSource(in));
        const std::string temporary = std::string(argv[2]) + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                std::cerr << temporary << ": cannot write\n";
                return 1;
            }
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
    } catch (const wri::FormatError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
