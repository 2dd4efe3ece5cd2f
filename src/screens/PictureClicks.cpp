#include "screens/PictureClicks.h"

#include "app/Controls.h"
#include "app/Program.h"
#include "app/frmStart.h"

#include <QLineEdit>

void connectPictureClicks(Screen& screen, std::span<const char* const> numbers, std::function<void()> then)
{
    for (const char* number : numbers) {
        const QByteArray control = QByteArray("img") + number;
        QObject::connect(screen.picture(control.constData()), &PictureBox::clicked, &screen,
                         [&screen, number, then] {
                             screen.program().start()->txtKeuze->setText(QString::fromLatin1(number));
                             then();
                         });
    }
}

QString keuze(const Screen& screen) { return screen.program().start()->txtKeuze->text(); }
