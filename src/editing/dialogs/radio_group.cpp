/*
 * Lays radio buttons out in a grid and gives each its list index as its id in a QButtonGroup, so
 * that selecting, looking up and reporting items all use that one number.
 */
#include "editing/dialogs/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace bildax::editing {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and item 4, counted from 0,
    // lands in row 1, column 1.
    const int perColumn = static_cast<int>((items.size() + columns - 1) / std::max(columns, 1));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        group_->addButton(button, i);
        grid->addWidget(button, i % perColumn, i / perColumn);
    }
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index without a button, such as -1, leaves the selection as it is.
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
    }
}

QRadioButton* RadioGroup::item(int index) const {
    return static_cast<QRadioButton*>(group_->button(index));
}

int RadioGroup::count() const { return static_cast<int>(group_->buttons().size()); }

} // namespace bildax::editing
