#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;

// The door to the corner for grown-ups: a sum of two numbers from 2 to 9,
// answered by typing the number and Enter. exec() gives Accepted for the right
// answer; a wrong one, Escape or the close box give Rejected. A child who
// presses keys at random does not get past it.
class GateDialog : public QDialog {
    Q_OBJECT
public:
    // A number from lo to hi, both included.
    using Draw = std::function<int(int lo, int hi)>;
    static constexpr int Lowest = 2, Highest = 9;

    // Draws a new sum (never the same as the one asked just before it in this
    // run, when the draw allows); the default draw is Qt's global generator.
    explicit GateDialog(QWidget* parent = nullptr, Draw draw = {});

    // "Hoeveel is 3 + 5?"
    QString question() const;
    int answer() const { return first_ + second_; }

    void accept() override;

private:
    int first_ = 0, second_ = 0;
    QLineEdit* typed_;
};
