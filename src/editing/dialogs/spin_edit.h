// A spin edit for whole numbers as the parameter dialogs use it, and the
// rounding of every real that becomes a whole number in them.
#pragma once

#include <QSpinBox>

namespace bildax::editing {

// Nearest integer, an exact half going to the even neighbour (1.5 and 2.5
// both give 2).
double rundeGerade(double value);

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // Values from minimum to maximum; both 0: no limits.
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // The text as a whole number, brought into the limits; text that is no
    // whole number reads as the lower limit (0 without limits).
    int wert() const;
    // A value set by the program: brought into the limits, then rounded.
    // valueChanged follows only when the value really changes.
    void setWert(double value);
    // The text as typed.
    using QSpinBox::lineEdit;

private:
    int lower_;
    int upper_;
};

} // namespace bildax::editing
