// The music along the picture exercises: the animal grid leaves it alone and
// each detail screen toggles it in and out; a pair of things pages toggles it
// once in and once out; the animal sounds screen toggles it in and out. With
// the music switched off on the menu first, the same toggles switch it on and
// off again.
#include "PictureSupport.h"

class PictureMusicTest : public QObject {
    Q_OBJECT
private slots:
    void toggles_data();
    void toggles();
};

void PictureMusicTest::toggles_data()
{
    QTest::addColumn<QStringList>("path");   // clicks from the start screen
    QTest::addColumn<QString>("screen");     // the class on show at the end
    QTest::addColumn<QStringList>("music");  // stop and play calls on the music player, in order

    const QStringList grid{"cmdVerder", "img2", "cmdEinde"};
    const QStringList gridOff{"cmdVerder", "cmdMuziek", "img2", "cmdEinde"};
    QTest::newRow("grid: Verder leaves it") << grid << "frmFoto1" << QStringList{};
    QTest::newRow("grid -> detail: off") << grid + QStringList{"img9"} << "frmFoto1b" << QStringList{"stop"};
    QTest::newRow("detail: geluid leaves it") << grid + QStringList{"img9", "Command1"} << "frmFoto1b" << QStringList{"stop"};
    QTest::newRow("detail -> grid: on") << grid + QStringList{"img9", "cmdEinde"} << "frmFoto1" << QStringList{"stop", "play"};
    QTest::newRow("second animal: off again")
        << grid + QStringList{"img9", "cmdEinde", "img24"} << "frmFoto1b" << QStringList{"stop", "play", "stop"};
    QTest::newRow("grid -> menu: leaves it") << grid + QStringList{"img9", "cmdEinde", "cmdEinde"} << "frmMenu"
                                             << QStringList{"stop", "play"};
    QTest::newRow("off on menu, grid -> detail: on") << gridOff + QStringList{"img9"} << "frmFoto1b" << QStringList{"stop", "play"};
    QTest::newRow("off on menu, detail -> grid: off")
        << gridOff + QStringList{"img9", "cmdEinde"} << "frmFoto1" << QStringList{"stop", "play", "stop"};

    QTest::newRow("sounds: Verder off") << QStringList{"cmdVerder", "Label1", "cmdEinde", "img7"} << "frmDieren" << QStringList{"stop"};
    QTest::newRow("sounds -> menu: on") << QStringList{"cmdVerder", "Label1", "cmdEinde", "img7", "cmdEinde"} << "frmMenu"
                                        << QStringList{"stop", "play"};
    QTest::newRow("off on menu, sounds: on")
        << QStringList{"cmdVerder", "cmdMuziek", "Label1", "cmdEinde"} << "frmDieren" << QStringList{"stop", "play"};
    QTest::newRow("off on menu, sounds -> menu: off")
        << QStringList{"cmdVerder", "cmdMuziek", "Label1", "cmdEinde", "cmdEinde"} << "frmMenu" << QStringList{"stop", "play", "stop"};

    for (const char* entry : {"img8", "img9"}) {
        const QStringList first{"cmdVerder", entry, "cmdEinde"};
        QTest::addRow("menu %s: first page off", entry) << first + QStringList{"img1"} << "frmFoto2" << QStringList{"stop"};
        QTest::addRow("menu %s: second page leaves it", entry)
            << first + QStringList{"img1", "cmdEinde", "img2"} << "frmFoto2" << QStringList{"stop"};
        QTest::addRow("menu %s: back on the menu, on", entry)
            << first + QStringList{"cmdEinde", "cmdEinde"} << "frmMenu" << QStringList{"stop", "play"};
        QTest::addRow("menu %s, off on menu: pages on", entry)
            << QStringList{"cmdVerder", "cmdMuziek", entry, "cmdEinde", "cmdEinde"} << "frmFoto2" << QStringList{"stop", "play"};
        QTest::addRow("menu %s, off on menu: back on the menu, off", entry)
            << QStringList{"cmdVerder", "cmdMuziek", entry, "cmdEinde", "cmdEinde", "cmdEinde"} << "frmMenu"
            << QStringList{"stop", "play", "stop"};
    }
}

void PictureMusicTest::toggles()
{
    QFETCH(QStringList, path);
    QFETCH(QString, screen);
    QFETCH(QStringList, music);
    TestProgram t;
    t.players.log.clear();
    walk(t, path);
    QCOMPARE(t.current()->metaObject()->className(), screen.toLatin1());
    QCOMPARE(t.players.callsOf(1).filter(QRegularExpression("^(play|stop)$")), music);
    // Only the hidden start screen stays behind each step.
    QCOMPARE(t.program.stage().findChildren<Screen*>(Qt::FindDirectChildrenOnly).size(), 2);
}

QTEST_MAIN(PictureMusicTest)
#include "tst_picturemusic.moc"
