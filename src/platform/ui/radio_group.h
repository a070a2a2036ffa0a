// A titled group of radio buttons in columns, filled column by column, with
// one index: the checked button's, -1 while none is checked.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace bildax::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns = 1,
               QWidget* parent = nullptr);

    int itemIndex() const;
    // Checks the button at index without a click; an index that has no
    // button unchecks all.
    void setItemIndex(int index);

    int count() const;
    QRadioButton* button(int index) const;

signals:
    // The user clicked a button, also the one already checked.
    void clicked(int index);

private:
    QButtonGroup* group_;
};

} // namespace bildax::ui
