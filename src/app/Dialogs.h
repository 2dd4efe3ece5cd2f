#pragma once
#include <QString>

// The program's message boxes, behind a small interface so that tests can
// answer them. Boxes are modal, without an icon, with the title and text given.
class Dialogs {
public:
    static constexpr int Yes = 6;
    static constexpr int No = 7;
    virtual ~Dialogs() = default;
    // Buttons "Ja" and "Nee"; returns Yes or No.
    virtual int askYesNo(const QString& title, const QString& text) = 0;
    // One OK button.
    virtual void tell(const QString& title, const QString& text) = 0;
};

class QtDialogs : public Dialogs {
public:
    int askYesNo(const QString& title, const QString& text) override;
    void tell(const QString& title, const QString& text) override;
};
