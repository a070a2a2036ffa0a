// Dockable tool bar: floats, docks at every side of its main window, and
// paints its background either as a gradient from its colour or solid in it.
// Where asked for, a double click floats and docks it as well.
#pragma once

#include <QColor>
#include <QList>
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
    // Every gap added so far becomes `pixels` wide (and high).
    void setSpacerSize(int pixels);
    // Least height of the bar while horizontal, least width while vertical.
    void setThickness(int pixels);

    // With this on (it is off at first), a double click on the handle of the
    // docked bar floats it, and a double click on the floating bar docks it
    // back where it was docked last.
    void setDockByDoubleClick(bool on) { dockByDoubleClick_ = on; }
    bool dockByDoubleClick() const { return dockByDoubleClick_; }

    // Floats the docked bar where it stands, or docks the floating bar back
    // where it was docked last. Only for a bar of a main window.
    void setFloating(bool floating);

    // The handle to drag the bar by, in its own coordinates (empty when the
    // bar cannot be moved).
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateTextColour();
    void applyThickness();

    QList<QWidget*> spacers_; // children of the bar
    Background style_ = Background::Gradient;
    QColor colour_ = Qt::black;
    int thickness_ = 0;
    bool dockByDoubleClick_ = false;
};

} // namespace bildax::dock
