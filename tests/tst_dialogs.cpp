// The real message boxes: drawn inside the stage over the held screen,
// answered later through the function given, one at a time.
#include "support/TestSupport.h"
#include "app/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

namespace {
QKeyEvent keyEvent(int key, const QString& text = {}, bool repeat = false)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
}
}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void yesNoAnswers_data();
    void yesNoAnswers();
    void tellCloses_data();
    void tellCloses();
    void boxIsInsideTheStage();
    void boxesComeOneAtATime();
    void gateOpensForTheRightSum();
};

void DialogsTest::yesNoAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("click on Ja") << "click Ja" << int(Dialogs::Yes);
    QTest::newRow("click on Nee") << "click Nee" << int(Dialogs::No);
    QTest::newRow("Enter: Nee has the focus") << "Return" << int(Dialogs::No);
    QTest::newRow("Escape") << "Escape" << int(Dialogs::No);
    QTest::newRow("Tab to Ja, then Space") << "Tab Space" << int(Dialogs::Yes);
    QTest::newRow("Tab to Ja, then Enter") << "Tab Return" << int(Dialogs::Yes);
}

void DialogsTest::yesNoAnswers()
{
    QFETCH(QString, how);
    RealBoxes run;
    std::optional<int> answer;
    run.dialogs.askYesNo("Spijtig - berichtje", "Ben je zeker dat je wil stoppen ?", [&](Dialogs::Answer a) { answer = a; });
    QVERIFY(run.boxOpen());
    QCOMPARE(run.text(), "Ben je zeker dat je wil stoppen ?");
    // Ja and Nee: a tick and a cross.
    for (const auto& [caption, picture] : {std::pair{"Ja", "/ja.svg"}, std::pair{"Nee", "/nee.svg"}}) {
        const QString file = qobject_cast<WrapButton*>(run.button(caption))->picture();
        QVERIFY2(file.endsWith(picture) && QSvgRenderer(file).isValid(), qPrintable(file));
    }
    QVERIFY(!answer);  // nothing waits: the answer comes later
    const QStringList steps = how.split(' ');
    if (steps.first() == "click") {
        QTest::mouseClick(run.button(steps.last()), Qt::LeftButton);
    } else {
        for (const QString& step : steps) {
            const int key = step == "Tab" ? Qt::Key_Tab : step == "Space" ? Qt::Key_Space
                          : step == "Escape" ? Qt::Key_Escape : Qt::Key_Return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
    }
    QTEST(answer.value_or(-1), "answer");
    QVERIFY(!run.boxOpen());
    // The screen takes clicks and keys again, with its title back.
    QVERIFY(run.stage().current()->isEnabled());
    QCOMPARE(run.stage().windowTitle(), "TOLVANK");
}

void DialogsTest::tellCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << " " << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << true;
    QTest::newRow("a letter") << int(Qt::Key_Q) << "q" << true;
    QTest::newRow("a digit") << int(Qt::Key_7) << "7" << true;
    QTest::newRow("an AZERTY digit key") << int(Qt::Key_Eacute) << "é" << true;
    QTest::newRow("a click") << 0 << "" << true;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << false;
    QTest::newRow("an arrow") << int(Qt::Key_Left) << "" << false;
}

void DialogsTest::tellCloses()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    RealBoxes run;
    int closed = 0;
    run.dialogs.tell("Oei", "Die toets is het niet.", [&] { ++closed; });
    QVERIFY(run.boxOpen());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && run.box()->isAncestorOf(focus));
    if (key == 0) {
        QTest::mouseClick(run.box(), Qt::LeftButton, {}, QPoint(5, 5));
    } else {
        // A key held down from before the box opened repeats: it does not close it.
        QKeyEvent repeated = keyEvent(key, text, true);
        QApplication::sendEvent(focus, &repeated);
        QCOMPARE(closed, 0);
        QKeyEvent pressed = keyEvent(key, text);
        QApplication::sendEvent(focus, &pressed);
    }
    QCOMPARE(closed, closes ? 1 : 0);
    QCOMPARE(run.boxOpen(), !closes);
}

void DialogsTest::boxIsInsideTheStage()
{
    RealBoxes run;
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();
    Screen* below = run.stage().current();
    run.dialogs.tell("Tolvank - afbeelding", "Beeld/lezen.gif ontbreekt.");
    QVERIFY(run.boxOpen());
    // No window of its own: one a window manager could tile or place below the stage.
    QCOMPARE(QApplication::topLevelWidgets(), windowsBefore);
    QCOMPARE(run.box()->geometry(), run.stage().rect());
    QCOMPARE(run.stage().windowTitle(), "Tolvank - afbeelding");
    QVERIFY(!below->isEnabled());
    // A screen put on the stage while the box is open stays behind it, held.
    auto* next = new frmStart(run.program);
    run.program.navigate(*below, *next, Program::Leave::Hide);
    QVERIFY(run.box()->isVisible());
    QVERIFY(!next->isEnabled());
    QCOMPARE(run.stage().windowTitle(), "Tolvank - afbeelding");
    const QWidgetList order = run.stage().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(order.indexOf(run.box()) > order.indexOf(next));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!run.boxOpen());
    QVERIFY(next->isEnabled());
    QCOMPARE(run.stage().windowTitle(), next->caption());
}

void DialogsTest::boxesComeOneAtATime()
{
    RealBoxes run;
    QStringList order;
    run.dialogs.tell("Een", "eerste", [&] {
        order << "first";
        // Asked from an answer: after the one already waiting.
        run.dialogs.tell("Drie", "derde", [&] { order << "third"; });
    });
    run.dialogs.askYesNo("Twee", "tweede", [&](Dialogs::Answer) { order << "second"; });
    QCOMPARE(run.text(), "eerste");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(run.text(), "tweede");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(run.text(), "derde");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(order, QStringList({"first", "second", "third"}));
    QVERIFY(!run.boxOpen());
}

void DialogsTest::gateOpensForTheRightSum()
{
    RealBoxes run;
    std::optional<bool> opened;
    run.dialogs.askGrownUp([&](bool right) { opened = right; });
    QVERIFY(run.boxOpen());
    auto* typed = run.box()->findChild<QLineEdit*>();
    QCOMPARE(QApplication::focusWidget(), typed);
    QString question;
    for (auto* label : run.box()->findChildren<QLabel*>()) question += label->text();
    const QRegularExpressionMatch sum = QRegularExpression("Hoeveel is (\\d+) \\+ (\\d+)\\?").match(question);
    QVERIFY2(sum.hasMatch(), qPrintable(question));
    QTest::keyClicks(typed, QString::number(sum.captured(1).toInt() + sum.captured(2).toInt()));
    QTest::keyClick(typed, Qt::Key_Return);
    QCOMPARE(opened, true);
    QVERIFY(!run.boxOpen());
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
