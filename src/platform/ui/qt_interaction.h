// The interaction on real Qt dialogs, with German texts.
#pragma once

#include "platform/ui/interaction.h"

namespace bildax::ui {

// Holds no data, so one instance can serve all callers. The default arguments for icon and buttons
// stand only in the base class: calls through Interaction get them, while calls on this type must
// pass every argument. Being final, it is replaced by another Interaction, not extended.
class QtInteraction final : public Interaction {
public:
    void message(QWidget* parent, const QString& text, Icon icon) override;
    Answer question(QWidget* parent, const QString& text, QuestionButtons buttons,
                    Icon icon) override;
    QString openFileName(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    QString folderName(QWidget* parent, const QString& title, const QString& startFolder) override;
    void beep() override;
    void help(QWidget* parent, const QString& helpFile, HelpCommand command, int context) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    int exec(QDialog& dialog) override;
};

} // namespace bildax::ui
