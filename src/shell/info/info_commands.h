// The commands of the File and Help menus that only show something: the
// picture information, the clipboard viewer, the help index (also the
// tool-bar button "helpbtn"), the about box, the tips, the version
// information, and the maker's entries (support pages, product help and
// four picture-only dialogs).
#pragma once

namespace bildax::shell {

class TSDIAppForm;

// The help files of the maker's entries, beside the program's own
// ui::kHelpFile.
inline constexpr const char* kSupportHelpFile = "support.hlp";
inline constexpr const char* kProductHelpFile = "bildax.hlp";

class InfoCommands {
public:
    explicit InfoCommands(TSDIAppForm& form);

    void Information1Click();
    void Clipbordansehen1Click();
    void Index1Click(); // also helpbtnClick
    void About1Click();
    void TipsundTricks2Click();
    void Release2Click();
    // One page of the support help file.
    void supportClick(int context);
    // The product help file at its contents.
    void produkthilfeClick();

private:
    TSDIAppForm& form_;
};

} // namespace bildax::shell
