// Printing the shown picture: File menu "&Drucken" prints one page on the
// current printer without a dialog, "Druckere&instellung..." sets that
// printer up. Where no printer is installed, prints go to a PDF file that
// is asked for once.
#pragma once

class QPrinter;

namespace bildax::shell {

class TSDIAppForm;

class PrintCommands {
public:
    explicit PrintCommands(TSDIAppForm& form);

    void Drucken1Click();
    void Druckereinstellung1Click();

private:
    // True when the printer has somewhere to print to, after asking for a
    // PDF file where it has none.
    bool hasDestination(QPrinter& printer);

    TSDIAppForm& form_;
};

} // namespace bildax::shell
