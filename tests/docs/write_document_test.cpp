// The Write documents: a reader of our own checks the file structure
// (header, property pages, font table) of README.WRI and of documents that
// need several property pages, and, where LibreOffice is installed, its
// import of README.WRI gives the text back.
#include "data/docs/write_format.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Reads Write files with an independent parser and checks them against what was put in. readWrite
// validates the header, then walks the character pages and the paragraph pages through readPages,
// then the font table, and stops at the first fault it detects. The tests assert that the error is
// empty before they look at the other fields, because after a fault these are only partly filled.
// The parser feeds on README.WRI, on documents built in memory with wri::writeDocument, and serves
// as the reference for LibreOffice's text export.
struct CharRun {
    uint32_t end;
    int font;
    int halfPoints;
    bool bold;
};

// One paragraph's look. As in CharRun, a run stores only its end; it starts where the previous one
// ended, the first at byte 128. The indents are signed, since a first line may hang to the left.
struct ParaRun {
    uint32_t end;
    int align;
    int16_t leftIndent;
    int16_t firstLineIndent;
};

// What the reader found; `error` names the first fault.
struct ReadDocument {
    // Empty means that the whole file was read without a fault.
    std::string error;
    std::string text; // code page 1252
    // Ends in both run lists are file positions, so 128 has to be subtracted to index the text.
    std::vector<CharRun> characters;
    std::vector<ParaRun> paragraphs;
    std::vector<std::string> fonts;
};

// Little-endian: the bytes 0x34 0x12 give 0x1234. There is no bounds check, so the caller must
// know that at + 1 lies inside the buffer.
uint16_t word(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t dword(const std::vector<uint8_t>& b, size_t at) {
    return word(b, at) | (static_cast<uint32_t>(word(b, at + 2)) << 16);
}

// Reads the property pages [firstPage, endPage); each property comes as the
// page offset of its count byte (0 for the default).
template <typename Add>
std::string readPages(const std::vector<uint8_t>& b, size_t firstPage, size_t endPage,
                      uint32_t fcMac, Add add) {
    // Text begins after the 128-byte header page. This value carries on from page to page, so that
    // the runs must join without gap or overlap.
    uint32_t expectedFirst = 128;
    for (size_t page = firstPage; page < endPage; ++page) {
        const size_t base = page * 128;
        if (dword(b, base) != expectedFirst)
            return "page " + std::to_string(page) + " does not start where the last ended";
        // The last byte of a page holds its number of entries. With 4 bytes for the start position
        // and 6 per entry, at most 20 entries fit: 4 + 6 * 20 = 124, while 21 would need 130.
        const int count = b[base + 127];
        if (count == 0 || 4 + 6 * count > 127)
            return "bad entry count on page " + std::to_string(page);
        for (int i = 0; i < count; ++i) {
            const uint32_t end = dword(b, base + 4 + 6 * i);
            const uint16_t prop = word(b, base + 8 + 6 * i);
            // Ends must rise strictly, which rules out empty runs, and none may pass the end of
            // the text.
            if (end <= expectedFirst || end > fcMac)
                return "entry ends out of order";
            // Offset 0 can stand for "default" because it lies in the page's start position, where
            // no property can be.
            size_t at = 0;
            if (prop != 0xffff) {
                // Property offsets count from byte 4, just after the start position. The property
                // has to begin behind the entry table and end before the count byte at 127.
                at = 4 + prop;
                if (at < 4 + 6u * count || at + 1 + b[base + at] > 127)
                    return "property outside its page";
            }
            add(end, base, at);
            expectedFirst = end;
        }
    }
    // The last run must end exactly at the end of the text. Text left over without a look is a
    // fault too.
    return expectedFirst == fcMac ? "" : "properties do not cover the text";
}

ReadDocument readWrite(const std::vector<uint8_t>& b) {
    ReadDocument d;
    // The smallest size let through is a header page and one more; the page order checked below
    // asks for more than that.
    if (b.size() < 256 || b.size() % 128 != 0) {
        d.error = "size is not whole pages";
        return d;
    }
    // The leading zeros make these octal literals: 0137061 is 0xBE31 and 0125400 is 0xAB00.
    if (word(b, 0) != 0137061 || word(b, 2) != 0 || word(b, 4) != 0125400) {
        d.error = "header magic";
        return d;
    }
    const uint32_t fcMac = dword(b, 14);
    // Character pages have no page number of their own in the header: they start on the first page
    // boundary at or after the end of the text. An fcMac of 300 gives 427 / 128 = page 3, and 256
    // gives exactly page 2.
    const size_t pnChar = (fcMac + 127) / 128;
    const size_t pnPara = word(b, 18);
    const size_t pnFfntb = word(b, 28);
    const size_t pnMac = word(b, 96);
    // The strict order means that character pages, paragraph pages and font table take at least
    // one page each, and the page total must match the file size.
    if (pnMac * 128 != b.size() || !(pnChar < pnPara && pnPara < pnFfntb && pnFfntb < pnMac)) {
        d.error = "page numbers";
        return d;
    }
    // The words at bytes 20 to 26 are page numbers of optional tables. A table is absent when its
    // number equals that of the part after it, so here all four must equal the font table's page.
    for (int w = 10; w <= 13; ++w)
        if (word(b, 2 * w) != pnFfntb) {
            d.error = "footnote, section and page tables should be absent";
            return d;
        }
    d.text.assign(b.begin() + 128, b.begin() + fcMac);

    d.error = readPages(b, pnChar, pnPara, fcMac, [&](uint32_t end, size_t base, size_t at) {
        // A default run is font 0, 24 half points (12 point) and not bold. A property may be cut
        // short, so each value is taken only if the count reaches its byte.
        CharRun r{end, 0, 24, false};
        if (at) {
            const int cch = b[base + at];
            const uint8_t* p = &b[base + at + 1];
            // Bit 0 of this byte is bold and the bits from 2 upwards are the font index: the value
            // 5 means bold in font 1.
            r.bold = cch >= 2 && (p[1] & 1);
            r.font = cch >= 2 ? p[1] >> 2 : 0;
            r.halfPoints = cch >= 3 ? p[2] : 24;
        }
        d.characters.push_back(r);
    });
    if (!d.error.empty())
        return d;
    d.error = readPages(b, pnPara, pnFfntb, fcMac, [&](uint32_t end, size_t base, size_t at) {
        ParaRun r{end, 0, 0, 0};
        if (at) {
            const int cch = b[base + at];
            // Bytes that a short property leaves out read as zero, and a longer one is cut at 22
            // bytes. The fields below can then be read at fixed places whatever the count is.
            std::vector<uint8_t> p(22, 0);
            std::copy_n(b.begin() + static_cast<long>(base + at + 1), std::min(cch, 22), p.begin());
            r.align = p[1] & 3;
            // The cast brings the sign back: a stored 0xffff is an indent of -1.
            r.leftIndent = static_cast<int16_t>(word(p, 6));
            r.firstLineIndent = static_cast<int16_t>(word(p, 8));
        }
        d.paragraphs.push_back(r);
    });
    if (!d.error.empty())
        return d;

    size_t at = pnFfntb * 128;
    const int count = word(b, at);
    at += 2;
    for (int i = 0; i < count; ++i) {
        const uint16_t cb = word(b, at);
        // The size cb does not include its own two bytes. Zero is the end mark and may not come
        // before all counted fonts are read; 0xffff is refused as well.
        if (cb == 0 || cb == 0xffff || at + 2 + cb > b.size()) {
            d.error = "font table";
            return d;
        }
        // Skips the two size bytes and one more byte before the name, which is read up to its zero
        // byte. An entry with a cb of 7 moves at on by 9.
        d.fonts.emplace_back(reinterpret_cast<const char*>(&b[at + 3]));
        at += 2 + cb;
    }
    if (word(b, at) != 0)
        d.error = "font table not ended";
    return d;
}

// A file that cannot be opened gives an empty vector, which readWrite then reports as a size
// fault.
std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The document holds one byte per character while the phrases in the tests are UTF-8, so both
// sides are turned into QString before they are compared.
QString fromWindows1252(const std::string& text) {
    QStringDecoder decode("windows-1252");
    return decode(QByteArray::fromStdString(text));
}

TEST(ReadmeWri, IsAWriteDocumentWithItsText) {
    const ReadDocument d = readWrite(readFile(README_WRI));
    ASSERT_EQ(d.error, "");
    // The order matters as well as the names, since character runs refer to fonts by index.
    EXPECT_EQ(d.fonts, (std::vector<std::string>{"Arial", "Courier New"}));

    const QString text = fromWindows1252(d.text);
    for (const char* phrase :
         {"Folixana v1.0\r\n", "VARNEL.EXE C:\\DUDOZE folix\r\n", "Fehler beim Programmstart",
          "höchstens 81 Zeichen", "Alias: \"folix\" erfolgreich gesetzt : C:\\DUDOZE."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    EXPECT_FALSE(text.contains(u'@')) << "a placeholder of the source is left";
    // The decoder puts this character where a byte has no meaning in the code page.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));

    // Every paragraph ends with CR LF, and the title is centred and bold.
    for (const ParaRun& p : d.paragraphs)
        EXPECT_EQ(d.text.substr(p.end - 128 - 2, 2), "\r\n");
    // The loop above also passes when there are no paragraphs, so this rules that out before the
    // first one is used.
    ASSERT_FALSE(d.paragraphs.empty());
    EXPECT_EQ(d.paragraphs[0].align, 1);
    ASSERT_FALSE(d.characters.empty());
    EXPECT_TRUE(d.characters[0].bold);
}

// A page holds at most 20 entries, so 80 paragraphs need at least 4 paragraph pages and their 240
// character runs at least 12. This exercises the joins between pages that readPages checks.
TEST(WriteFormat, FillsSeveralPropertyPages) {
    wri::Document doc;
    doc.fonts = {{"Arial", wri::FontFamily::Swiss}, {"Courier New", wri::FontFamily::Modern}};
    std::string expected;
    for (int i = 0; i < 80; ++i) {
        wri::Paragraph p;
        p.align = static_cast<wri::Align>(i % 4);
        p.leftIndent = static_cast<int16_t>(10 * i); // a property of its own per paragraph
        p.firstLineIndent = static_cast<int16_t>(-i);
        for (int k = 0; k < 3; ++k) {
            wri::Run r;
            // The last character is a single code page 1252 byte, not UTF-8. The test expects run
            // text to reach the file byte for byte.
            r.text = "Zeile " + std::to_string(i) + " Teil " + std::to_string(k) + " \xe4";
            // Neighbouring runs always differ in look, also from the last run of one paragraph to
            // the first of the next, so none can be merged and the count of 240 below holds.
            r.bold = k == 1;
            r.font = k == 2 ? 1 : 0;
            r.halfPoints = 20 + 2 * k;
            p.runs.push_back(r);
            expected += r.text;
        }
        expected += "\r\n";
        doc.paragraphs.push_back(p);
    }
    const ReadDocument d = readWrite(wri::writeDocument(doc));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.text, expected);
    ASSERT_EQ(d.paragraphs.size(), 80u);
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(d.paragraphs[i].align, i % 4);
        EXPECT_EQ(d.paragraphs[i].leftIndent, 10 * i);
        EXPECT_EQ(d.paragraphs[i].firstLineIndent, -i);
    }
    // Three looks per line; the paragraph mark shares the look of the last.
    ASSERT_EQ(d.characters.size(), 240u);
    for (size_t i = 0; i < d.characters.size(); ++i) {
        EXPECT_EQ(d.characters[i].bold, i % 3 == 1);
        EXPECT_EQ(d.characters[i].font, i % 3 == 2 ? 1 : 0);
        EXPECT_EQ(d.characters[i].halfPoints, 20 + 2 * int(i % 3));
    }
}

TEST(WriteFormat, RefusesWhatTheFormatCannotHold) {
    wri::Document noFont;
    EXPECT_THROW(wri::writeDocument(noFont), wri::FormatError);

    wri::Document badFont;
    badFont.fonts = {{"Arial", wri::FontFamily::Swiss}};
    // One paragraph with one run in font 1, although the only font has index 0.
    badFont.paragraphs.push_back({{{"x", 1}}});
    EXPECT_THROW(wri::writeDocument(badFont), wri::FormatError);

    wri::Document lineBreak;
    lineBreak.fonts = badFont.fonts;
    // Paragraph ends are added by the writer, so a line break inside a run is refused.
    lineBreak.paragraphs.push_back({{{"zwei\r\nZeilen", 0}}});
    EXPECT_THROW(wri::writeDocument(lineBreak), wri::FormatError);

    // The expected literal is split because a hex escape swallows every hex digit that follows:
    // without the break, \xdf and the letter e would be read as one escape.
    EXPECT_EQ(wri::toWindows1252("Grüße – „Bücher“ €"), "Gr\xfc\xdf"
                                                        "e \x96 \x84"
                                                        "B\xfc"
                                                        "cher\x93 \x80");
    EXPECT_THROW(wri::toWindows1252("Ω"), wri::FormatError);
}

TEST(ReadmeWri, LibreOfficeReadsItsText) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(README_WRI, dir.filePath("README.WRI")));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // A profile of its own inside the temporary directory keeps the conversion apart from the
    // user's settings and from an instance that is already running.
    process.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                            "--convert-to", "txt:Text", "README.WRI"});
    // The limit is in milliseconds, so the conversion has two minutes.
    ASSERT_TRUE(process.waitForFinished(120000));
    QFile converted(dir.filePath("README.txt"));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << process.readAllStandardError().data();
    const QString text = QString::fromUtf8(converted.readAll());

    const ReadDocument d = readWrite(readFile(README_WRI));
    ASSERT_EQ(d.error, "");
    QString expected = fromWindows1252(d.text);
    // Line ends, a byte order mark and white space at both ends may differ between the two
    // readers, so they are evened out on both sides before the comparison.
    expected.replace("\r\n", "\n");
    QString got = text;
    got.remove(QChar(0xfeff));
    got.replace("\r\n", "\n");
    EXPECT_EQ(got.trimmed(), expected.trimmed());
}

} // namespace
