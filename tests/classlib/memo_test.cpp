// The memo's lines: added lines, wrapped lines listed piece by piece, at most
// 255 characters each, no empty last line.
#include "classlib/memo.h"

#include <QTest>

using namespace classlib;

class MemoTest : public QObject {
    Q_OBJECT
private slots:
    void addedLines();
    void typedTextWithoutFinalLineBreak();
    void wrappedLineGivesSeveralLines();
    void emptyMemoHasNoLines();
};

void MemoTest::addedLines() {
    Memo memo;
    memo.resize(600, 300);
    memo.setPlainText("Memo1");
    memo.clearText();
    memo.appendLine("");
    memo.appendLine("Sie haben in dem fraglichen Zeitraum keine Bücher gekauft.");
    QCOMPARE(memo.lines(),
             QStringList({"", "Sie haben in dem fraglichen Zeitraum keine Bücher gekauft."}));
    memo.appendLine("Dritte");
    QCOMPARE(memo.lines().size(), 3);
}

void MemoTest::typedTextWithoutFinalLineBreak() {
    Memo memo;
    memo.resize(600, 300);
    memo.setPlainText("eins\nzwei");
    QCOMPARE(memo.lines(), QStringList({"eins", "zwei"}));
    memo.appendLine("drei");
    QCOMPARE(memo.lines(), QStringList({"eins", "zwei", "drei"}));
    memo.setPlainText("eins\n\nzwei\n\n");
    QCOMPARE(memo.lines(), QStringList({"eins", "", "zwei", ""}));
}

void MemoTest::wrappedLineGivesSeveralLines() {
    Memo memo;
    memo.resize(200, 300);
    memo.show();
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("Wort%1 ").arg(i);
    words = words.trimmed();
    memo.appendLine(words);
    const QStringList lines = memo.lines();
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.join(QString()).remove(' '), QString(words).remove(' '));
    // A line without blanks wider than the memo is broken anywhere; no piece
    // holds more than 255 characters.
    memo.clearText();
    memo.resize(5000, 300);
    memo.appendLine(QString(600, QChar('x')));
    for (const QString& line : memo.lines())
        QVERIFY(line.size() <= 255);
}

void MemoTest::emptyMemoHasNoLines() {
    Memo memo;
    QCOMPARE(memo.lines(), QStringList());
    memo.setPlainText("\n");
    QCOMPARE(memo.lines(), QStringList({""}));
}

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
