// FOLIX.HLP: an HTML document with a contents section whose every link
// leads to a section of the document.
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

TEST(FolixHelp, ContentsLinksLeadToSections) {
    QFile file(FOLIX_HLP);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    QSet<QString> ids;
    for (const auto& m : QRegularExpression(R"re(id="([^"]+)")re").globalMatch(html))
        ids.insert(m.captured(1));
    ASSERT_TRUE(ids.contains("inhalt"));

    int links = 0;
    for (const auto& m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(html)) {
        ++links;
        EXPECT_TRUE(ids.contains(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_GE(links, 7);

    // What the help window shows: German text, umlauts intact.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    for (const char* topic : {"Blättern im Katalog", "Bücher suchen", "Statistik der Käufe",
                              "Drucken", "Auswahllisten", "Datensatz einfügen", "README.WRI"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
}
