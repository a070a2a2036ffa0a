/*
 * Overrides one style hint for a single line edit, so that its password character is a star, and
 * leaves the rest to the underlying style.
 */
#include "platform/ui/password_field.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace bildax::ui {

namespace {

class StarMask : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void maskWithStars(QLineEdit& field) {
    auto* mask = new StarMask;
    // setStyle() does not take ownership; as a child, the style is deleted with the field.
    mask->setParent(&field);
    field.setStyle(mask);
    field.setEchoMode(QLineEdit::Password);
}

} // namespace bildax::ui
