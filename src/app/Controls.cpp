#include "app/Controls.h"

#include "media/PictureStore.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

PictureBox::PictureBox(PictureStore& store, QWidget* parent) : QWidget(parent), store_(store) {}

// A screen's pictures go with it: their memory can go back to the system.
PictureBox::~PictureBox() { store_.trimSoon(); }

QSize PictureBox::pixelSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void PictureBox::setPicture(const Picture& picture)
{
    picture_ = picture;
    file_.clear();
    shown_ = {};
    update();
}

void PictureBox::setFile(const QString& path, const Picture& picture)
{
    picture_ = picture;
    file_ = picture.isNull() ? QString() : path;
    shown_ = {};
    update();
}

Picture PictureBox::picture() const
{
    if (!file_.isEmpty() && picture_.isNull()) return store_.file(file_, pixelSize(), nullptr);
    return picture_;
}

// Out of sight, a control holds no pixels (the store may keep them a while).
// A file is asked for again when shown.
void PictureBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    shown_ = {};
    if (!file_.isEmpty()) picture_ = {};
    store_.trimSoon();
}

void PictureBox::letGo()
{
    if (!file_.isEmpty() && picture_.isNull()) store_.letGo(file_, pixelSize());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize pixels = pixelSize();
    if (picture_.isNull() && !pixels.isEmpty()) picture_ = picture();
    // A big stored drawing (the menu's background) is drawn afresh at each
    // paint instead of being kept as pixels: megabytes saved for a few
    // milliseconds when the whole screen is painted.
    if (file_.isEmpty() && picture_.isDrawing() && qint64(pixels.width()) * pixels.height() * 4 > kKeptDrawingBytes) {
        shown_ = {};
        picture_.draw(painter, rect());
    } else if (!picture_.isNull() && !pixels.isEmpty() && !shown_.isImageOfSize(pixels)) {
        if (file_.isEmpty()) shown_ = store_.drawn(picture_, pixels);
        else if (picture_.isImageOfSize(pixels)) shown_ = picture_;
        // A file changed or broken since it was loaded is left as it was shown.
        else if (Picture again = store_.file(file_, pixels, nullptr); !again.isNull()) shown_ = picture_ = again;
        else shown_ = store_.drawn(picture_, pixels);
    }
    if (!shown_.isNull()) shown_.draw(painter, rect());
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

void setColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = control->palette();
    pal.setColor(role, colour);
    control->setPalette(pal);
}
