// The door to the corner for grown-ups: only the right sum, typed and
// confirmed with Enter, opens it.
#include "app/GateDialog.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {
// A draw that hands out the given numbers in turn.
GateDialog::Draw numbers(QList<int> list)
{
    return [list, at = 0](int lo, int hi) mutable {
        const int n = list.at(at++ % list.size());
        return n < lo || n > hi ? lo : n;
    };
}
}

class GateTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void questionChangesEachTime();
};

void GateTest::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    // The sum is 3 + 5.
    QTest::newRow("right, Enter") << "8" << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("right, keypad Enter") << "8" << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("wrong") << "9" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("the two numbers side by side") << "35" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("empty") << "" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("letters") << "acht" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("letters around the answer") << "x8y" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("Escape after the right answer") << "8" << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("close box after the right answer") << "8" << 0 << int(QDialog::Rejected);
}

void GateTest::answers()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    GateDialog gate(nullptr, numbers({3, 5}));
    QCOMPARE(gate.windowTitle(), "TOLVANK - VOOR GROTE MENSEN");
    QCOMPARE(gate.question(), "Hoeveel is 3 + 5?");
    gate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gate));
    auto* box = gate.findChild<QLineEdit*>();
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, typed);
    if (key)
        QTest::keyClick(box, Qt::Key(key));
    else
        gate.close();
    QTEST(gate.result(), "result");
    QVERIFY(!gate.isVisible());
}

void GateTest::questionChangesEachTime()
{
    // Even when the draw repeats itself, the next question is another one.
    GateDialog first(nullptr, numbers({4, 7, 4, 7, 2, 9}));
    GateDialog second(nullptr, numbers({4, 7, 4, 7, 2, 9}));
    QCOMPARE(first.question(), "Hoeveel is 4 + 7?");
    QCOMPARE(second.question(), "Hoeveel is 2 + 9?");
    // The real draw: numbers from 2 to 9, never the same question twice in a row.
    QSet<QString> asked;
    QString last;
    const QRegularExpression sum(QStringLiteral("^Hoeveel is ([2-9]) \\+ ([2-9])\\?$"));
    for (int i = 0; i < 1000; ++i) {
        const GateDialog gate;
        QVERIFY2(sum.match(gate.question()).hasMatch(), qPrintable(gate.question()));
        QVERIFY(gate.question() != last);
        last = gate.question();
        asked << last;
    }
    QCOMPARE(asked.size(), 64);
}

QTEST_MAIN(GateTest)
#include "tst_gate.moc"
