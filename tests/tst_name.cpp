// The name the child types comes back literally on the closing screen,
// whatever it holds: markup, accelerator ampersands, emoji, right-to-left letters.
#include "app/frmEinde.h"
#include "app/frmStart.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QTest>

class NameTest : public QObject {
    Q_OBJECT
private slots:
    void shownLiterally_data();
    void shownLiterally();
};

void NameTest::shownLiterally_data()
{
    QTest::addColumn<QStringList>("typed");  // one key press per entry (its text)
    QTest::addColumn<QString>("shown");      // what the closing screen shows

    auto chars = [](const QString& s) {
        QStringList out;
        for (const QChar c : s) out << QString(c);
        return out;
    };
    QTest::newRow("markup") << chars("<b>Jan</b>") << "<b>Jan</b>";
    QTest::newRow("ampersands") << chars("&Els & &&Tom") << "&Els & &&Tom";
    QTest::newRow("entity") << chars("&amp;&lt;i&gt;") << "&amp;&lt;i&gt;";
    QTest::newRow("emoji") << QStringList{"L", "i", "s", "a", " ", "😀", "🐱", "👍🏽"} << "Lisa 😀🐱👍🏽";
    QTest::newRow("right to left") << chars("سارة و داني") << "سارة و داني";
    QTest::newRow("mixed directions") << chars("Noor نور <3") << "Noor نور <3";
    QTest::newRow("fifteen letters, more cut off") << chars("abcdefghijklmnopqrst") << "abcdefghijklmno";
    // An emoji that no longer fits must not leave half of itself behind.
    QTest::newRow("emoji at the limit") << (chars("abcdefghijklmn") << "😀") << "abcdefghijklmn";
    QTest::newRow("empty") << QStringList{} << "vriendje";
}

void NameTest::shownLiterally()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, shown);

    TestProgram t;
    QLineEdit* naam = t.program.start()->txtNaam;
    for (const QString& text : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(naam, &press);
    }
    t.dialogs.answers = {Dialogs::Yes};
    t.click("cmdEinde");

    auto* einde = t.currentAs<frmEinde>();
    QVERIFY(einde);
    QCOMPARE(einde->txtNaam2->text(), shown);
}

QTEST_MAIN(NameTest)
#include "tst_name.moc"
