// The printed list lines without a window: the heading block and the short
// and full form of a book, piece by piece.
#include "tests/qt_printers.h"

#include "catalogue/booklines.h"

#include <gtest/gtest.h>

using namespace folix;

namespace {

// Fills all fourteen texts, so the full form shows no bare label. Date and price are given as
// finished text, so no locale or number formatting plays a part in the expected lines.
BookTexts sample() {
    BookTexts b;
    b.Buchindex = QStringLiteral("17");
    b.Buchnummer = QStringLiteral("B-17");
    b.Autor = QStringLiteral("Böll");
    b.Titel = QStringLiteral("Billard um halb zehn");
    b.Titelorg = QStringLiteral("Billard um halb zehn");
    b.Stichwort = QStringLiteral("Erstausgabe");
    b.Isbn = QStringLiteral("3-462-00000-0");
    b.Jahr = QStringLiteral("1959");
    b.Auflage = QStringLiteral("1.");
    b.Kaufdatum = QStringLiteral("18.04.1971");
    b.Preis = QStringLiteral("12,50");
    b.Sachgebiet = QStringLiteral("Roman");
    b.Standort = QStringLiteral("Flur");
    b.Verlag = QStringLiteral("Kiwi");
    return b;
}

TEST(HeadingBlock, TwoEmptyLinesHeadingThreeEmptyLines) {
    // An empty heading still takes up its own line: 2 + 1 + 3 = 6 entries, whatever the heading
    // is.
    EXPECT_EQ(headingBlock(QString()), QStringList({"", "", "", "", "", ""}));
    const QString sixty(60, QChar('x'));
    EXPECT_EQ(headingBlock(sixty), QStringList({"", "", sixty, "", "", ""}));
}

TEST(BookLines, ShortForm) {
    // The line opens with one blank, and ten blanks separate a text from the next label. The empty
    // last entry belongs to the book's block.
    EXPECT_EQ(bookLines(sample(), ListForm::Short),
              QStringList(
                  {" Autor : Böll          Titel : Billard um halb zehn", " Standort : Flur", ""}));
}

TEST(BookLines, FullForm) {
    // Eight entries. Adjacent literals join into one string, so the Buchindex line and the ISBN
    // line are one entry each. Stichwort prints behind the label "Bemerkung".
    EXPECT_EQ(bookLines(sample(), ListForm::Full),
              QStringList({
                  " Autor : Böll          Titel : Billard um halb zehn",
                  "",
                  " Buchindex : 17          Buchnummer : B-17          Orginaltitel : Billard um "
                  "halb zehn",
                  " Verlag : Kiwi          Sachgebiet : Roman          Standort : Flur",
                  " Auflage : 1.          Bemerkung : Erstausgabe",
                  " ISBN-Nr. : 3-462-00000-0          Erscheinungsjahr : 1959          Kaufdatum "
                  ": 18.04.1971          Preis : 12,50",
                  "",
                  "",
              }));
}

TEST(BookLines, EmptyFieldsLeaveTheirLabelsAlone) {
    BookTexts b;
    // Two blanks before the name and one after it: with the blank of the label three follow the
    // colon, and 1 + 10 = 11 stand before "Titel".
    b.Autor = QStringLiteral("  Grass ");
    const QStringList full = bookLines(b, ListForm::Full);
    // Texts print as stored, neither padded nor trimmed.
    EXPECT_EQ(full[0], QStringLiteral(" Autor :   Grass           Titel : "));
    // Index 5 is the ISBN line, the last one with text before the two empty entries.
    EXPECT_TRUE(full[5].endsWith(QStringLiteral("          Preis : ")));
    EXPECT_EQ(full[5], QStringLiteral(" ISBN-Nr. :           Erscheinungsjahr :           "
                                      "Kaufdatum :           Preis : "));
    EXPECT_EQ(bookLines(b, ListForm::Short)[1], QStringLiteral(" Standort : "));
}

} // namespace
