/*
 * Keeps the button ids of a QButtonGroup equal to the positions in the item list, so the index
 * needs no storage of its own. The constructor sets the ids, and every other method relies on
 * them.
 */
#include "platform/ui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace bildax::ui {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, so item 4 lands in row 1, column
    // 1. The inner max avoids a division by zero.
    const int perColumn =
        std::max(1, static_cast<int>((items.size() + columns - 1) / std::max(columns, 1)));
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), this);
        group_->addButton(radio, i);
        layout->addWidget(radio, i % perColumn, i / perColumn);
    }
    // idClicked follows clicks only, so setItemIndex() does not emit clicked.
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* radio = group_->button(index)) {
        radio->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; uncheck it with the
    // exclusion lifted.
    group_->setExclusive(false);
    for (QAbstractButton* radio : group_->buttons()) {
        radio->setChecked(false);
    }
    group_->setExclusive(true);
}

int RadioGroup::count() const { return static_cast<int>(group_->buttons().size()); }

QRadioButton* RadioGroup::button(int index) const {
    // The cast holds because the constructor adds only QRadioButtons; an unknown index gives
    // nullptr.
    return static_cast<QRadioButton*>(group_->button(index));
}

} // namespace bildax::ui
