// A framed group of radio buttons with one index: the index of the checked
// button, -1 while none is checked.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace bildax::shell {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // The buttons in `columns` columns, filled column by column.
    RadioGroup(const QString& title, const QStringList& items, int columns = 1,
               QWidget* parent = nullptr);

    int itemIndex() const;
    // Checks the button at index; any index that has no button unchecks all.
    void setItemIndex(int index);

    int count() const;
    QRadioButton* button(int index) const;

private:
    QButtonGroup* group_;
};

} // namespace bildax::shell
