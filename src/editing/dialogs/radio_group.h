// A titled group of radio items in columns with one selected item, as the
// parameter dialogs use it: items fill the first column from the top, then
// the next.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace bildax::editing {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    // The selected item (-1: none).
    int itemIndex() const;
    // Selects an item without a click.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

signals:
    // The user clicked an item, also the one already selected.
    void clicked(int index);

private:
    QButtonGroup* group_;
};

} // namespace bildax::editing
