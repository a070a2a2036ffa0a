/*
 * Offers fixed colours in a drop-down and keeps each row's colour as item data, from which
 * colour() reads it. Rows 0 to 15 follow kColours; row 16 is a single custom entry, added when
 * first needed and then overwritten. Changes are announced through the index signal, or directly
 * when only the custom row's colour changes.
 */
#include "platform/ui/colour_box.h"

#include <QPixmap>

#include <array>

namespace bildax::ui {
namespace {

struct Named {
    std::uint32_t colour; // 0x00BBGGRR
    const char* name;
};

// The order is that of the rows: setColour() uses a position found here as the list index.
constexpr Named kColours[ColourBox::kStandardCount] = {
    {0x000000, "Schwarz"},  {0x000080, "Kastanienbraun"}, {0x008000, "Grün"},
    {0x008080, "Oliv"},     {0x800000, "Marineblau"},     {0x800080, "Purpur"},
    {0x808000, "Blaugrün"}, {0x808080, "Grau"},           {0xC0C0C0, "Silber"},
    {0x0000FF, "Rot"},      {0x00FF00, "Hellgrün"},       {0x00FFFF, "Gelb"},
    {0xFF0000, "Blau"},     {0xFF00FF, "Fuchsia"},        {0xFFFF00, "Aqua"},
    {0xFFFFFF, "Weiß"},
};

// Built once on the first call; being static, the array keeps the returned pointer valid
// afterwards.
const std::uint32_t* standardList() {
    static const auto list = [] {
        std::array<std::uint32_t, ColourBox::kStandardCount> values{};
        for (int i = 0; i < ColourBox::kStandardCount; ++i) {
            values[static_cast<std::size_t>(i)] = kColours[i].colour;
        }
        return values;
    }();
    return list.data();
}

QIcon swatch(std::uint32_t colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(toQColor(colour));
    return QIcon(pixmap);
}

constexpr int kCustomIndex = ColourBox::kStandardCount;

} // namespace

// Red comes from the low byte: 0x000080 gives red 128, green 0, blue 0.
QColor toQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// Alpha is dropped, so bits 24-31 of the result are 0.
std::uint32_t fromQColor(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

const std::uint32_t* ColourBox::standardColours() { return standardList(); }

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
    for (const Named& c : kColours) {
        addItem(swatch(c.colour), QString::fromUtf8(c.name), QVariant::fromValue(c.colour));
    }
    // Selected before the signal is connected, so construction emits no colourChanged.
    setCurrentIndex(0);
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int) { emit colourChanged(colour()); });
}

std::uint32_t ColourBox::colour() const {
    const QVariant value = currentData();
    return value.isValid() ? value.value<std::uint32_t>() : 0;
}

void ColourBox::setColour(std::uint32_t colour) {
    // With the top byte set a standard colour would not be found: 0xFF0000FF becomes 0x0000FF and
    // selects "Rot", row 9.
    colour &= 0x00FFFFFF;
    for (int i = 0; i < kStandardCount; ++i) {
        if (kColours[i].colour == colour) {
            setCurrentIndex(i);
            return;
        }
    }
    // A count of 16 means that the custom row does not exist yet; later calls reuse it.
    if (count() == kCustomIndex) {
        addItem(QString(), QVariant());
    }
    setItemIcon(kCustomIndex, swatch(colour));
    setItemText(kCustomIndex, QStringLiteral("Benutzerdefiniert"));
    // The data must be in place before the row is selected, because the index signal makes
    // colour() read it.
    setItemData(kCustomIndex, QVariant::fromValue(colour));
    // Setting the index it already has would emit nothing, so the signal is sent by hand.
    if (currentIndex() == kCustomIndex) {
        emit colourChanged(colour); // the index stays, the colour changed
    } else {
        setCurrentIndex(kCustomIndex);
    }
}

} // namespace bildax::ui
