#include "app/GateDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <utility>

namespace {
std::pair<int, int> g_lastAsked;
}

GateDialog::GateDialog(QWidget* parent, Draw draw)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    if (!draw) draw = [](int lo, int hi) { return int(QRandomGenerator::global()->bounded(lo, hi + 1)); };
    for (int tries = 0; tries < 10 && (tries == 0 || std::pair(first_, second_) == g_lastAsked); ++tries) {
        first_ = draw(Lowest, Highest);
        second_ = draw(Lowest, Highest);
    }
    g_lastAsked = {first_, second_};

    setWindowTitle(QStringLiteral("TOLVANK - VOOR GROTE MENSEN"));
    setWindowModality(Qt::ApplicationModal);
    // Large enough to read at arm's length.
    QFont big = font();
    big.setFamily(QStringLiteral("Arial"));
    big.setPointSize(20);
    setFont(big);

    auto* asked = new QLabel(question(), this);
    asked->setTextFormat(Qt::PlainText);
    auto* hint = new QLabel(QStringLiteral("Typ het antwoord en druk op Enter."), this);
    hint->setTextFormat(Qt::PlainText);
    typed_ = new QLineEdit(this);
    // Letters stay in the box: a child's mashed keys around a lucky digit are a wrong answer.
    typed_->setMaxLength(4);
    // Enter in the box answers (a QDialog accepts on Enter only through a default button).
    connect(typed_, &QLineEdit::returnPressed, this, &GateDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // nothing to resize or maximise
    layout->setContentsMargins(30, 24, 30, 24);
    layout->setSpacing(14);
    layout->addWidget(asked);
    layout->addWidget(hint);
    layout->addWidget(typed_);
    typed_->setFocus();
}

QString GateDialog::question() const { return QStringLiteral("Hoeveel is %1 + %2?").arg(first_).arg(second_); }

void GateDialog::accept()
{
    bool number = false;
    const int given = typed_->text().toInt(&number);
    if (number && given == answer())
        QDialog::accept();
    else
        reject();
}
