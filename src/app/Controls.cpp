#include "app/Controls.h"

#include <QCache>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <malloc.h>

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

namespace {

// Enough for the drawings of the menu, the start screen and a screen or two
// besides at 1920x1080.
constexpr qint64 kDrawingsBudget = 12 * 1024 * 1024;

QCache<QString, QImage>& drawings()
{
    static QCache<QString, QImage> cache(kDrawingsBudget);
    return cache;
}

void trimHeapSoon()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(PictureBox::kTrimDelayMs);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox()
{
    if (QCoreApplication::instance()) trimHeapSoon();
}

qint64 PictureBox::drawingsKept() { return drawings().totalCost(); }

void PictureBox::setPicture(const Picture& picture)
{
    picture_ = picture;
    drawn_ = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (!picture_.isNull() && drawn_.size() != pixels && !pixels.isEmpty()) {
        if (picture_.isImageOfSize(pixels)) {
            drawn_ = picture_.render(pixels);
        } else {
            const QString key = QStringLiteral("%1@%2x%3").arg(picture_.id()).arg(pixels.width()).arg(pixels.height());
            if (const QImage* kept = drawings().object(key)) {
                drawn_ = *kept;
            } else {
                drawn_ = picture_.render(pixels);
                drawings().insert(key, new QImage(drawn_), drawn_.sizeInBytes());
            }
        }
        drawn_.setDevicePixelRatio(dpr);
    }
    if (!picture_.isNull()) painter.drawImage(0, 0, drawn_);
    if (border_) {
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
                     text());
}
