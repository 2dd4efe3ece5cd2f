#pragma once
#include "media/Picture.h"

#include <QLabel>
#include <QImage>
#include <QPushButton>
#include <QWidget>

// A label that reports a click, as the tiles and the menu's "extra" label need.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture control: stretches its picture to its own size, optionally with a
// single-line border, and reports clicks. The stretched picture is kept, so a
// repaint costs a copy, not a new scaling.
//
// Drawings are shared between the controls of all screens, the most recently
// used within a budget, so that a new visit of a screen finds its pictures
// drawn. A picture that is already an image of the control's size (a tile
// screen's prepared view) is shown as it is, without a drawing of its own.
// A second after the last picture control went away (a screen unloaded), the
// heap is trimmed, so that the pictures' memory goes back to the system; the
// trim takes some milliseconds, too long for a click or a screen change.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    void setPicture(const Picture& picture);
    static constexpr int kTrimDelayMs = 1000;
    // Bytes of drawings kept now.
    static qint64 drawingsKept();
    const Picture& picture() const { return picture_; }
    void setBorder(bool on) { border_ = on; update(); }
signals:
    // The left button went down on the picture; clicked() follows on its release.
    void pressed();
    void clicked();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
private:
    Picture picture_;
    QImage drawn_;
    bool border_ = false;
};

// A push button whose caption wraps onto more lines when it is wider than the
// button, as narrow buttons such as " INFO &KORVEX" need.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
protected:
    void paintEvent(QPaintEvent* event) override;
};
