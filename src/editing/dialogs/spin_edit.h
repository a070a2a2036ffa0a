// A spin edit for whole numbers as the parameter dialogs use it.
#pragma once

#include "editing/core/rounding.h"

#include <QSpinBox>

namespace bildax::editing {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // Values from minimum to maximum; both 0: no limits.
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // New limits, taken as they are (0 and 0 allow 0 only); the value is
    // brought into them.
    void setLimits(int minimum, int maximum);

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
