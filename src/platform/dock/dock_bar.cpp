#include "platform/dock/dock_bar.h"

#include <QActionEvent>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMouseEvent>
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
    spacers_.append(gap);
}

void DockBar::setSpacerSize(int pixels) {
    for (QWidget* gap : spacers_) {
        gap->setFixedSize(pixels, pixels);
    }
}

void DockBar::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        updateTextColour();
    }
}

QRect DockBar::handleRect() const {
    if (!isMovable()) {
        return {};
    }
    QStyleOptionToolBar option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
}

void DockBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (dockByDoubleClick_ && event->button() == Qt::LeftButton &&
        (isFloating() || handleRect().contains(event->position().toPoint()))) {
        event->accept();
        setFloating(!isFloating());
        return;
    }
    QToolBar::mouseDoubleClickEvent(event);
}

void DockBar::setFloating(bool floating) {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window == nullptr || floating == isFloating() || (floating && !isFloatable())) {
        return;
    }
    // As when the bar is dragged off and back: it keeps its place in the main
    // window's layout while it floats (the layout passes over a bar that is a
    // window of its own), so docking puts it back there.
    const bool visible = !isHidden();
    const QPoint standsAt = mapToGlobal(QPoint(0, 0));
    hide();
    if (floating) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setGeometry(QRect(standsAt, sizeHint()));
    } else {
        setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        if (window->toolBarArea(this) == Qt::NoToolBarArea) {
            window->addToolBar(Qt::TopToolBarArea, this);
        }
        // Dragged around while floating, it may have turned.
        const Qt::ToolBarArea area = window->toolBarArea(this);
        setOrientation(area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea
                           ? Qt::Vertical
                           : Qt::Horizontal);
    }
    if (visible) {
        show();
    }
    emit topLevelChanged(floating);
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
        // Each added button calls this again: those already set stay.
        if (button->testAttribute(Qt::WA_SetPalette) &&
            button->palette().color(QPalette::ButtonText) == text) {
            continue;
        }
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
