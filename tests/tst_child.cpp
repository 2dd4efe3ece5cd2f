// A child who cannot read never has to: pictures on the buttons, spoken
// guidance where the child arrives, keys where the child tries them, and the
// animal's name said again.
#include "support/TestSupport.h"

#include "activities/animals/frmFoto1b.h"
#include "activities/corner/Spoken.h"
#include "activities/keyboard/KeyboardExercise.h"
#include "activities/shell/frmMenu.h"
#include "activities/shell/frmUitleg.h"
#include "app/Controls.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {
void walk(TestProgram& t, const QStringList& controls)
{
    for (const QString& c : controls) t.click(c.toLatin1().constData());
}

// A key as typed at a given moment (ms), to the control with the focus.
void type(TestProgram& t, int key, const QString& text, quint64 time, bool repeat = false)
{
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : t.current();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
    down.setTimestamp(time);
    QApplication::sendEvent(focus, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, repeat);
    up.setTimestamp(time + 30);
    QApplication::sendEvent(focus, &up);
    TestProgram::settle();
}

// The guidance files asked for, in order.
QStringList guidanceSaid(const TestProgram& t)
{
    QStringList files;
    for (const QString& line : t.players.guidance)
        if (const int at = line.indexOf(" file "); at >= 0) files << line.mid(at + 6);
    return files;
}

}  // namespace

class ChildTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsShowWhatTheyDo_data();
    void buttonsShowWhatTheyDo();
    void buttonsKeepTheirPicturesInAnotherLanguage_data() { buttonsShowWhatTheyDo_data(); }
    void buttonsKeepTheirPicturesInAnotherLanguage();
    void guidanceWhereTheChildArrives();
    void guidanceSilencedWithTheInstructions();
    void explanationsSayHowToGoOn();
    void enterAfterTheNameStarts();
    void explanationGoesOnWithKeys_data();
    void explanationGoesOnWithKeys();
    void warningClosesWithoutTakingTheKey_data();
    void warningClosesWithoutTakingTheKey();
    void animalNameSaidAgain_data();
    void animalNameSaidAgain();
};

void ChildTest::buttonsShowWhatTheyDo_data()
{
    QTest::addColumn<QStringList>("path");  // clicks from the start screen
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Start") << QStringList{} << "cmdVerder" << "pijl";
    QTest::newRow("Stoppen on the start screen") << QStringList{} << "cmdEinde" << "stop";
    QTest::newRow("Stoppen on the menu") << QStringList{"cmdVerder"} << "cmdEinde" << "stop";
    QTest::newRow("Verder") << QStringList{"cmdVerder", "img1"} << "cmdEinde" << "pijl";
    QTest::newRow("Sluiten") << QStringList{"cmdVerder", "img1", "cmdEinde"} << "cmdEinde" << "terug";
    QTest::newRow("geluid ?") << QStringList{"cmdVerder", "img2", "cmdEinde", "img1"} << "Command1" << "spreker";
    QTest::newRow("Volgende") << QStringList{"cmdVerder", "img10", "cmdEinde"} << "cmdVolgende" << "pijl";
    QTest::newRow("3 letters") << QStringList{"cmdVerder", "img10", "cmdEinde"} << "cmd3" << "blokjes3";
    QTest::newRow("4 letters") << QStringList{"cmdVerder", "img10", "cmdEinde"} << "cmd4" << "blokjes4";
    QTest::newRow("5 letters") << QStringList{"cmdVerder", "img10", "cmdEinde"} << "cmd5" << "blokjes5";
}

void ChildTest::buttonsShowWhatTheyDo()
{
    QFETCH(QStringList, path);
    QFETCH(QString, control);
    QFETCH(QString, picture);
    TestProgram t;
    walk(t, path);
    auto* button = qobject_cast<WrapButton*>(t.current()->control(control.toLatin1().constData()));
    QVERIFY(button);
    QVERIFY2(button->picture().endsWith("/" + picture + ".svg"), qPrintable(button->picture()));
    QVERIFY(QSvgRenderer(button->picture()).isValid());
    // The caption stays.
    QVERIFY(!button->text().isEmpty());
    // A button for grown-ups has none.
    QVERIFY(qobject_cast<WrapButton*>(TestProgram().current()->control("cmdInfo"))->picture().isEmpty());
}

namespace {
// Puts every text in brackets: what goes through the translation shows, and
// whatever depends on the Dutch words breaks.
class Bracketing : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return source && *source ? QStringLiteral("[%1]").arg(QString::fromUtf8(source)) : QString();
    }
};
}

void ChildTest::buttonsKeepTheirPicturesInAnotherLanguage()
{
    QFETCH(QStringList, path);
    QFETCH(QString, control);
    QFETCH(QString, picture);
    Bracketing brackets;
    QCoreApplication::installTranslator(&brackets);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&brackets); });
    TestProgram t;
    walk(t, path);
    auto* button = qobject_cast<WrapButton*>(t.current()->control(control.toLatin1().constData()));
    QVERIFY(button);
    QVERIFY2(button->text().startsWith(u'[') && button->text().endsWith(u']'), qPrintable(button->text()));
    QVERIFY2(button->picture().endsWith("/" + picture + ".svg"), qPrintable(button->picture()));
    QVERIFY2(t.program.stage().windowTitle().startsWith(u'['), qPrintable(t.program.stage().windowTitle()));
}

void ChildTest::guidanceWhereTheChildArrives()
{
    TestProgram t;
    QCOMPARE(guidanceSaid(t), QStringList{"Geluid2/welkom.mp3"});
    QVERIFY(t.players.musicLowered());
    t.click("cmdVerder");
    QCOMPARE(guidanceSaid(t), (QStringList{"Geluid2/welkom.mp3", "Geluid2/menu.mp3"}));
    // Back from an exercise, the menu is quiet: the child knows it.
    walk(t, {"img4", "cmdEinde", "cmdEinde"});
    QVERIFY(t.currentAs<frmMenu>());
    QCOMPARE(guidanceSaid(t).size(), 2);
    // The stop question says what it asks; its answer ends it.
    t.click("cmdEinde");  // the start screen again
    t.players.guidance.clear();
    t.dialogs.onShow = [&] { QCOMPARE(guidanceSaid(t), QStringList{"Geluid2/stoppen.mp3"}); };
    t.click("cmdEinde");
    QCOMPARE(t.dialogs.shown.last(), "Spijtig - berichtje | Ben je zeker dat je wil stoppen ?");
    QVERIFY(t.players.guidance.last().endsWith(" stop"));
    // Every such text can be recorded in the corner.
    QStringList recordable;
    for (const SpokenItem& item : spokenItems()) recordable << item.file;
    for (const char* file : {"welkom.mp3", "menu.mp3", "stoppen.mp3"}) QVERIFY2(recordable.contains(file), file);
}

void ChildTest::guidanceSilencedWithTheInstructions()
{
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath("tolvank"));
    QFile conf(home.filePath("tolvank/tolvank.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nuitleg=false\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    {
        TestProgram t;
        t.click("cmdVerder");
        t.click("cmdEinde");
        t.click("cmdEinde");
        QVERIFY(guidanceSaid(t).isEmpty());
        QVERIFY(!t.players.musicLowered());
    }
    qunsetenv("XDG_CONFIG_HOME");
}

void ChildTest::explanationsSayHowToGoOn()
{
    // Each explanation's spoken text ends with the way on.
    QFile table(TOLVANK_ASSETS "/source/sounds/instructions.tsv");
    QVERIFY(table.open(QIODevice::ReadOnly));
    int explanations = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3 || !fields[1].startsWith("uitleg")) continue;
        ++explanations;
        QVERIFY2(fields[2].endsWith("Klik dan op de pijl."), fields[2].constData());
    }
    QCOMPARE(explanations, 11);
}

void ChildTest::enterAfterTheNameStarts()
{
    TestProgram t;
    QCOMPARE(QApplication::focusWidget(), t.start()->txtNaam);
    QTest::keyClicks(t.start()->txtNaam, "Lotte");
    QTest::keyClick(t.start()->txtNaam, Qt::Key_Return);
    TestProgram::settle();
    QVERIFY(t.currentAs<frmMenu>());
    QCOMPARE(t.program.session().childName, "Lotte");
}

void ChildTest::explanationGoesOnWithKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r";
    QTest::newRow("Space") << int(Qt::Key_Space) << " ";
}

void ChildTest::explanationGoesOnWithKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    TestProgram t;
    walk(t, {"cmdVerder", "img1"});
    QVERIFY(t.currentAs<frmUitleg>());
    // Held down: the first press goes on, its repeats do nothing more.
    type(t, key, text, 10'000);
    QVERIFY(qobject_cast<KeyboardExercise*>(t.current()));
    type(t, key, text, 10'050, true);
    // Pressed again at once (a double press): it counts once, no warning.
    type(t, key, text, 10'200);
    QVERIFY(t.dialogs.shown.isEmpty());
    // Pressed later, the exercise takes it: a wrong key.
    type(t, key, text, 12'000);
    QCOMPARE(t.dialogs.shown.size(), 1);
    // A letter goes nowhere on an explanation screen.
    t.click("cmdEinde");
    t.click("img1");
    type(t, Qt::Key_A, "a", 20'000);
    QVERIFY(t.currentAs<frmUitleg>());
}

void ChildTest::warningClosesWithoutTakingTheKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    QTest::newRow("Space") << int(Qt::Key_Space) << " ";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "";
    QTest::newRow("a letter") << int(Qt::Key_M) << "m";
    QTest::newRow("a digit") << int(Qt::Key_4) << "4";
    QTest::newRow("a click") << 0 << "";
}

void ChildTest::warningClosesWithoutTakingTheKey()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    RealBoxes run;
    Program& p = run.program;
    auto clickOn = [&](const char* name) {
        QWidget* w = p.stage().current()->control(name);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        TestProgram::settle();
    };
    for (const char* c : {"cmdVerder", "img1", "cmdEinde"}) clickOn(c);
    auto* exercise = qobject_cast<KeyboardExercise*>(p.stage().current());
    QVERIFY(exercise);
    // A wrong key: the warning opens and says its text.
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focus ? focus : exercise, &tab);
    TestProgram::settle();
    QVERIFY(run.box());
    QVERIFY(run.players.files().contains("Geluid2/oeps.mp3"));
    const int filesBefore = run.players.files().size();
    if (key == 0) {
        QTest::mouseClick(run.box(), Qt::LeftButton, {}, QPoint(3, 3));
    } else {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : exercise, &up);
    }
    TestProgram::settle();
    QVERIFY(!run.box());
    // The key that closed it is not an answer: nothing shown, nothing said.
    QCOMPARE(exercise->label("lblLetter")->text(), QString());
    QCOMPARE(run.players.files().size(), filesBefore);
    // The exercise takes the next key.
    QKeyEvent next(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : exercise, &next);
    TestProgram::settle();
    QCOMPARE(exercise->label("lblLetter")->text(), "b");
}

void ChildTest::animalNameSaidAgain_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("the picture") << "img1";
    QTest::newRow("the written name") << "lblKleur2";
    QTest::newRow("the printed name") << "lblKleur3";
}

void ChildTest::animalNameSaidAgain()
{
    QFETCH(QString, control);
    TestProgram t;
    walk(t, {"cmdVerder", "img2", "cmdEinde", "img1"});
    QVERIFY(t.currentAs<frmFoto1b>());
    t.players.log.clear();
    t.click(control.toLatin1().constData());
    QCOMPARE(t.players.files(), QStringList{"Geluid/aap.mp3"});
}

QTEST_MAIN(ChildTest)
#include "tst_child.moc"
