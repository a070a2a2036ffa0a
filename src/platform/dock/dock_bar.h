// Dockable tool bar: floats, docks at every side of its main window, and
// paints its background either as a gradient from its colour or solid in it.
#pragma once

#include <QColor>
#include <QToolBar>

namespace bildax::dock {

enum class Background { Gradient, Solid };

class DockBar : public QToolBar {
    Q_OBJECT
public:
    explicit DockBar(const QString& name, QWidget* parent = nullptr);

    Background backgroundStyle() const { return style_; }
    void setBackgroundStyle(Background style);
    QColor backgroundColor() const { return colour_; }
    void setBackgroundColor(const QColor& colour);

    // An empty gap of `pixels` between two groups of controls.
    void addSpacer(int pixels);
    // Least height of the bar while horizontal, least width while vertical.
    void setThickness(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void updateTextColour();
    void applyThickness();

    Background style_ = Background::Gradient;
    QColor colour_ = Qt::black;
    int thickness_ = 0;
};

} // namespace bildax::dock
