#include "editing/dialogs/spin_edit.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cmath>

namespace bildax::editing {

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent), lower_(minimum), upper_(maximum) {
    if (minimum == 0 && maximum == 0) {
        lower_ = INT_MIN;
        upper_ = INT_MAX;
    }
    setRange(lower_, upper_);
    setSingleStep(1);
    // A typed value counts once it is complete (Enter, leaving the field,
    // the arrows), so that a coupled field does not rewrite a number while
    // it is being typed.
    setKeyboardTracking(false);
}

void SpinEdit::setLimits(int minimum, int maximum) {
    lower_ = minimum;
    upper_ = std::max(minimum, maximum);
    setRange(lower_, upper_);
}

int SpinEdit::wert() const {
    bool ok = false;
    const int value = lineEdit()->text().trimmed().toInt(&ok);
    if (!ok) {
        return lower_ == INT_MIN ? 0 : lower_;
    }
    return std::clamp(value, lower_, upper_);
}

void SpinEdit::setWert(double value) {
    if (std::isnan(value)) {
        value = lower_ == INT_MIN ? 0 : lower_;
    }
    const double limited =
        std::clamp(value, static_cast<double>(lower_), static_cast<double>(upper_));
    setValue(static_cast<int>(rundeGerade(limited)));
}

} // namespace bildax::editing
