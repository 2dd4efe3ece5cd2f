#include "app/Screen.h"

#include "app/Controls.h"
#include "app/Dialogs.h"
#include "app/Program.h"
#include "media/MediaPaths.h"
#include "media/PictureStore.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QValidator>
#include <cmath>

QFont fontFor(const FontSpec& spec, double pixelsPerTwip)
{
    QFont font(QStringLiteral("Liberation Sans"));
    if (spec.family && QLatin1String(spec.family) == QLatin1String("Script MT Bold"))
        font.setFamily(QStringLiteral("Dancing Script"));
    // 1 point is 20 twips.
    const double points = spec.points > 0 ? spec.points : 8.25;
    font.setPixelSize(std::max(1, int(std::lround(points * 20 * pixelsPerTwip))));
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

namespace {

// A text box with a maximum length cuts what is typed at that length; a
// character made of two UTF-16 units (an emoji) must not be cut in half.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return !input.isEmpty() && input.back().isHighSurrogate() ? Invalid : Acceptable;
    }
};

void setColours(QWidget* w, QPalette::ColorRole backRole, const ControlSpec& spec)
{
    QPalette pal = w->palette();
    if (spec.back != kNoColour) pal.setColor(backRole, bgr(spec.back));
    if (spec.fore != kNoColour) {
        pal.setColor(QPalette::WindowText, bgr(spec.fore));
        pal.setColor(QPalette::Text, bgr(spec.fore));
        pal.setColor(QPalette::ButtonText, bgr(spec.fore));
    }
    w->setPalette(pal);
}

QWidget* makeControl(const ControlSpec& spec, QWidget* parent, PictureStore& pictures)
{
    const QString text = QString::fromUtf8(spec.text);
    QWidget* w = nullptr;
    switch (spec.kind) {
    case Kind::Label: {
        auto* label = new ClickLabel(parent);
        label->setTextFormat(Qt::PlainText);  // a typed name is never read as markup
        label->setText(text);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (spec.flags & flag::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
        label->setAutoFillBackground(!(spec.flags & flag::Transparent));
        if (spec.flags & flag::Border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setIndent(0);  // a framed label would otherwise push its text down and cut off tails
        setColours(label, QPalette::Window, spec);
        w = label;
        break;
    }
    case Kind::Button: {
        auto* button = new WrapButton(text, parent);
        button->setAutoDefault(false);
        if (spec.flags & flag::Coloured) setColours(button, QPalette::Button, spec);
        w = button;
        break;
    }
    case Kind::Picture: {
        auto* box = new PictureBox(pictures, parent);
        box->setBorder(spec.flags & flag::Border);
        if (spec.stored) box->setPicture(pictures.stored(QString::fromUtf8(spec.stored)));
        w = box;
        break;
    }
    case Kind::TextBox: {
        auto* edit = new QLineEdit(text, parent);
        if (spec.maxLength > 0) {
            edit->setMaxLength(spec.maxLength);
            edit->setValidator(new WholeCharacters(edit));
        }
        if (spec.flags & flag::Centre) edit->setAlignment(Qt::AlignCenter);
        edit->setReadOnly(spec.flags & flag::ReadOnly);
        edit->setFrame(!(spec.flags & flag::NoBorder));
        setColours(edit, QPalette::Base, spec);
        w = edit;
        break;
    }
    case Kind::MemoBox: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setPlainText(text);
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setColours(memo, QPalette::Base, spec);
        w = memo;
        break;
    }
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setAutoFillBackground(true);
        setColours(frame, QPalette::Window, spec);
        w = frame;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(spec.name));
    if (spec.tooltip) w->setToolTip(QString::fromUtf8(spec.tooltip));
    if (spec.flags & flag::Hand) w->setCursor(Program::handCursor());
    if (spec.flags & flag::Hidden) w->setVisible(false);
    return w;
}

}  // namespace

Screen::Screen(Program& program, const ScreenLayout& layout)
    : program_(program),
      caption_(QString::fromUtf8(layout.caption)),
      canvasWidth_(layout.canvasWidth),
      canvasHeight_(layout.canvasHeight)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgr(layout.back));
    setPalette(pal);
    // Created back to front: a later sibling lies above an earlier one.
    for (auto it = layout.controls.rbegin(); it != layout.controls.rend(); ++it) {
        QWidget* w = makeControl(*it, this, program.pictures());
        if (it->kind == Kind::Button) w->installEventFilter(this);
        controls_.emplace_back(w, &*it);
    }
    place();
}

Screen::~Screen() = default;

void Screen::load()
{
    if (loaded_) return;
    loaded_ = true;
    // A hidden screen gets its resize event only when shown: its pictures
    // are loaded at their controls' final size (and placed again then, when
    // the load handler's texts widen a label).
    if (size() != placedFor_) place();
    Form_Load();
}

QSize Screen::sizeAtScale(double scale) const
{
    return QSize(int(std::lround(canvasWidth_ * scale)), int(std::lround(canvasHeight_ * scale)));
}

QWidget* Screen::control(const char* name) const
{
    for (const auto& [w, spec] : controls_)
        if (qstrcmp(spec->name, name) == 0) return w;
    qFatal("Screen %s has no control %s", qPrintable(caption_), name);
}

ClickLabel* Screen::label(const char* name) const { return qobject_cast<ClickLabel*>(control(name)); }
QPushButton* Screen::button(const char* name) const { return qobject_cast<QPushButton*>(control(name)); }
PictureBox* Screen::picture(const char* name) const { return qobject_cast<PictureBox*>(control(name)); }
QLineEdit* Screen::textBox(const char* name) const { return qobject_cast<QLineEdit*>(control(name)); }
QPlainTextEdit* Screen::memoBox(const char* name) const { return qobject_cast<QPlainTextEdit*>(control(name)); }

void Screen::showNow() { QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest); }

void Screen::loadPicture(PictureBox* target, const char* folder, const QString& file)
{
    QString error;
    const QString path = mediapaths::picture(QString::fromLatin1(folder), file);
    const Picture picture = program_.pictures().file(path, target->pixelSize(), &error);
    target->setFile(path, picture);
    if (picture.isNull()) program_.dialogs().tell(QStringLiteral("Tolvank - afbeelding"), error);
}

MediaPlayer& Screen::addPlayer(PlayerKind kind)
{
    players_.push_back(program_.players().create(kind));
    return *players_.back();
}

// A button pressed by its accelerator clicks 100 ms later, from a timer. If
// the screen has been left meanwhile, that click must not move the program on
// from a screen the child no longer sees.
bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::Timer && !isVisible() ? true : QWidget::eventFilter(watched, event);
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Our fonts are not the ones the layouts were drawn with: where a fixed text
// would be cut off, it is set a little smaller instead.
static void shrinkToFit(QLabel* label)
{
    QFont font = label->font();
    const int width = label->width() - 2 * label->frameWidth();
    auto fits = [&] {
        const QFontMetrics m(font);
        const QRect needed = m.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | label->alignment(), label->text());
        return needed.height() <= label->height() && needed.width() <= width;
    };
    while (!fits() && font.pixelSize() > 6) font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

void Screen::place()
{
    placedFor_ = size();
    scale_ = std::min(width() / double(canvasWidth_), height() / double(canvasHeight_));
    if (scale_ <= 0) scale_ = 0.1;
    const double ox = (width() - canvasWidth_ * scale_) / 2, oy = (height() - canvasHeight_ * scale_) / 2;
    // Edges are rounded, not sizes, so that controls that meet in twips meet in pixels.
    auto px = [&](double origin, int twips) { return int(std::lround(origin + twips * scale_)); };
    for (const auto& [w, spec] : controls_) {
        const int x = px(ox, spec->left), y = px(oy, spec->top);
        w->setGeometry(x, y, px(ox, spec->left + spec->width) - x, px(oy, spec->top + spec->height) - y);
        w->setFont(fontFor(spec->font, scale_));
        if (spec->flags & flag::AutoSize) w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
        if (spec->flags & flag::Fit) shrinkToFit(static_cast<QLabel*>(w));
    }
}
