#pragma once
#include <QString>

// The program's message boxes, behind a small interface so that tests can
// answer them. Boxes are modal, without an icon, with the title and text given.
class Dialogs {
public:
    enum Answer { Yes = 6, No = 7 };
    virtual ~Dialogs() = default;
    // Buttons "Ja" and "Nee"; returns Yes or No.
    virtual Answer askYesNo(const QString& title, const QString& text) = 0;
    // One OK button.
    virtual void tell(const QString& title, const QString& text) = 0;
    // The door to the corner for grown-ups (a sum to answer): true when it
    // was answered right.
    virtual bool askGrownUp() = 0;
};

class QtDialogs : public Dialogs {
public:
    Answer askYesNo(const QString& title, const QString& text) override;
    void tell(const QString& title, const QString& text) override;
    bool askGrownUp() override;
};
