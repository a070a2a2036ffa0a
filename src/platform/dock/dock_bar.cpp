#include "platform/dock/dock_bar.h"

#include <QActionEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>

namespace bildax::dock {

namespace {

// The light end of the gradient: the colour mixed with white.
QColor lightEnd(const QColor& c) {
    auto mix = [](int v) { return v + (255 - v) * 6 / 10; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

} // namespace

DockBar::DockBar(const QString& name, QWidget* parent) : QToolBar(name, parent) {
    setObjectName(name);
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    updateTextColour();
    connect(this, &QToolBar::orientationChanged, this, [this] { applyThickness(); });
}

void DockBar::setThickness(int pixels) {
    thickness_ = pixels;
    applyThickness();
}

void DockBar::applyThickness() {
    const bool horizontal = orientation() == Qt::Horizontal;
    setMinimumSize(horizontal ? 0 : thickness_, horizontal ? thickness_ : 0);
}

void DockBar::setBackgroundStyle(Background style) {
    style_ = style;
    updateTextColour();
    update();
}

void DockBar::setBackgroundColor(const QColor& colour) {
    colour_ = colour;
    updateTextColour();
    update();
}

void DockBar::addSpacer(int pixels) {
    auto* gap = new QWidget(this);
    gap->setFixedSize(pixels, pixels);
    gap->setAttribute(Qt::WA_TransparentForMouseEvents);
    addWidget(gap);
}

void DockBar::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        updateTextColour();
    }
}

void DockBar::updateTextColour() {
    // Captions of the bar's own buttons stay readable on dark and light
    // backgrounds; fields and lists keep their usual colours.
    const QColor mid = style_ == Background::Solid
                           ? colour_
                           : QColor((colour_.red() + lightEnd(colour_).red()) / 2,
                                    (colour_.green() + lightEnd(colour_).green()) / 2,
                                    (colour_.blue() + lightEnd(colour_).blue()) / 2);
    const QColor text = qGray(mid.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, text);
        button->setPalette(p);
    }
}

void DockBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (style_ == Background::Solid) {
        painter.fillRect(rect(), colour_);
    } else {
        const bool across = orientation() == Qt::Horizontal;
        QLinearGradient g(0, 0, across ? 0 : width(), across ? height() : 0);
        g.setColorAt(0, colour_);
        g.setColorAt(1, lightEnd(colour_));
        painter.fillRect(rect(), g);
    }
    // The handle to drag the bar, as the style draws it on any tool bar.
    QStyleOptionToolBar option;
    initStyleOption(&option);
    if (isMovable()) {
        option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
        if (option.rect.isValid()) {
            style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
        }
    }
}

} // namespace bildax::dock
