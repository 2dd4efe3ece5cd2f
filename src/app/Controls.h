#pragma once
#include "media/Picture.h"

#include <QLabel>
#include <QPixmap>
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
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    void setBorder(bool on) { border_ = on; update(); }
signals:
    void clicked();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
private:
    Picture picture_;
    QPixmap cache_;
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
