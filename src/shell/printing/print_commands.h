// Printing the shown picture: File menu "&Drucken" prints one page on the
// current printer without a dialog, "Druckere&instellung..." sets that
// printer up. Where no printer is installed, prints go to a PDF file. A
// print never replaces a file without asking: where there is no file yet, or
// the one chosen exists, the file is asked for (the last one offered), and
// the chooser asks before replacing one.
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
    enum class Printed { Yes, Cancelled, Failed };

    // The print itself, inside the work on the picture and, once the
    // destination is known, the work lock; both have ended when it returns.
    Printed printShown();
    // True when the printer has somewhere to print to, after asking for a
    // PDF file where it has none or would replace one.
    bool hasDestination(QPrinter& printer);

    TSDIAppForm& form_;
};

} // namespace bildax::shell
