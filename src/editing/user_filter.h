// The user filter: "Filter anwenden..." shows the matrix dialog Tneufilter
// and, whatever closed it, applies the matrix when any of its words is not 0:
// the picture goes to 24 bits first (the snapshot keeps its own depth), then
// through the library's 3 x 3 filter.
#pragma once

namespace bildax::shell {
class TSDIAppForm;
}

namespace bildax::editing {

class EditCommands;

class UserFilter {
public:
    UserFilter(shell::TSDIAppForm& form, EditCommands& edit);

    void Filteranwenden1Click(); // "Filter anwenden..."; grbutton10
    void frei_filter();

private:
    shell::TSDIAppForm& form_;
    EditCommands& edit_;
};

} // namespace bildax::editing
