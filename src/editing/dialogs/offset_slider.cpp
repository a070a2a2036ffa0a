/*
 * Builds a fully configured slider in one call, so that its callers share the same range, steps
 * and look; a parent that is given owns the slider.
 */
#include "editing/dialogs/offset_slider.h"

#include "platform/ui/hints.h"

#include <QSlider>

namespace bildax::editing {

QSlider* offsetSlider(QWidget* parent, const QString& name, const QString& hint) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(kOffsetMin, kOffsetMax);
    slider->setSingleStep(kOffsetStep);
    // Equal to the single step, so a click beside the handle moves it no further than an arrow key
    // does.
    slider->setPageStep(kOffsetStep);
    slider->setTickInterval(kOffsetStep);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTracking(true);
    slider->setValue(0);
    slider->setMinimumWidth(256);
    ui::setHint(*slider, hint);
    return slider;
}

} // namespace bildax::editing
