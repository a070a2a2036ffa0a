// Colour box: a drop-down of the 16 standard colours, each with a swatch and
// its German name. Values are colours 0x00BBGGRR (red in the low byte), as
// the settings file stores them. A value that is none of the 16 is shown as
// an extra entry "Benutzerdefiniert" so that it survives a round trip.
#pragma once

#include <QComboBox>

#include <cstdint>

namespace bildax::ui {

class ColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    // The selected colour (black when nothing is selected).
    std::uint32_t colour() const;
    // Selects the colour; bits 24-31 are ignored.
    void setColour(std::uint32_t colour);

    // The 16 standard colours in the order of the list.
    static const std::uint32_t* standardColours();
    static constexpr int kStandardCount = 16;

signals:
    // The user or the program chose another colour.
    void colourChanged(std::uint32_t colour);
};

// 0x00BBGGRR to a Qt colour and back.
QColor toQColor(std::uint32_t colour);
std::uint32_t fromQColor(const QColor& colour);

} // namespace bildax::ui
