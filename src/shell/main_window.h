// The main window TSDIAppForm: tool bars, picture area, status panels and
// menus, the picture state, the display operations, the work lock and the
// window's own life (first showing, closing, hint line, clock, key preview).
//
// Other parts of the program do not edit this class. They are attached to it
// at start (attach<T>()), reach its controls and menu items by their names
// (action(), menu(), button(), connectCommand()), fill the steps of the first
// showing and of closing that are theirs (setShowHook(), setCloseHook()) and
// find the dialogs of the start table with dialog<T>().
#pragma once

#include "common/ini_file.h"
#include "common/picture_state.h"
#include "shell/form_hooks.h"
#include "shell/picture_work.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace bildax::dock {
class DockBar;
class FolderEdit;
} // namespace bildax::dock
namespace bildax::fx {
class FxImage;
} // namespace bildax::fx

namespace bildax::shell {

class TSDIAppForm;

// Makes one of the windows of the start table.
using FormFactory = std::function<std::unique_ptr<QWidget>(TSDIAppForm&)>;

// The application title and the caption without a picture.
inline constexpr const char* kBanner = "BILDAX 1.2";

// What the program hands the main window at start.
struct StartValues {
    std::string programmOrdner;  // the program's folder, without a trailing "/"
    std::string ersterParameter; // first command-line parameter (empty: none)
};

// Full name of the settings file in a program folder (a trailing "/" of the
// folder is dropped first, so the root folder gives "/pikt12.ini").
std::string iniPfadFuer(std::string_view programmOrdner);
// The folder itself with a trailing "/" dropped.
std::string ohneSchraegstrich(std::string_view folder);
// The clock's format: a long time format without its time zone.
QString uhrzeitFormat(const QString& longTimeFormat);

class TSDIAppForm : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate: builds every control; the timer runs from here on.
    TSDIAppForm(IniFile& iniDatei, StartValues start, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    // ---- Program-wide values
    IniFile& iniDatei() const { return iniDatei_; }
    const std::string& programmOrdner() const { return start_.programmOrdner; }
    std::string iniPfad() const { return iniPfadFuer(start_.programmOrdner); }
    const std::string& ersterParameter() const { return start_.ersterParameter; }
    // Random numbers for the whole program, seeded from the clock when the
    // window is first shown.
    std::mt19937& zufall() { return zufall_; }

    // The shown picture (owned here).
    PictureState bild;
    // The stop request: the last character typed on the window (0 = none).
    char32_t abbruchTaste = 0;

    // ---- Controls (names as in the window's layout)
    QWidget* Panel = nullptr;         // bottom bar with the four status panels
    QLabel* Statusbar = nullptr;      // hint line, progress and state texts
    QLabel* clips = nullptr;          // the crop rectangle as text
    QLabel* mauspos = nullptr;        // position and colour under the mouse
    QLabel* Uhr = nullptr;            // clock
    QWidget* Panel1 = nullptr;        // holds ScrollBox
    QScrollArea* ScrollBox = nullptr; // scrolls the picture control
    fx::FxImage* Image = nullptr;     // the picture control
    dock::DockBar* hauptdock = nullptr;
    dock::DockBar* funktionbar = nullptr;
    QComboBox* anzeige = nullptr; // zoom list
    dock::FolderEdit* slideverz = nullptr;
    QTimer* Timer1 = nullptr; // clock timer

    // Menu item or menu (its title item) by name; throws for an unknown name.
    QAction& action(std::string_view name) const;
    QMenu& menu(std::string_view name) const;
    // Tool-bar or function-bar button by name; throws for an unknown name.
    QAbstractButton& button(std::string_view name) const;
    // Runs handler when the menu item or button of that name is chosen.
    void connectCommand(std::string_view name, std::function<void()> handler);

    // ---- The shown picture: the one place where aktDib and undoDib change.
    // The guard: a command that frees or replaces the picture asks
    // work().refuse() first and holds a PictureWork::Scope while it works.
    PictureWork& work() { return work_; }
    // Each operation below runs only inside a Scope (std::logic_error
    // otherwise).
    //
    // r becomes the picture: the old aktDib is freed and r belongs to the
    // picture from now on (moved, not copied). Not shown. 0 does nothing.
    void takePicture(mem::Handle r);
    // takePicture(r), then ShowNewDib shows it.
    void showNewPicture(mem::Handle r);
    // A handle the program does not own (a scanned picture) becomes the
    // picture as a copy; h stays its owner's. False when no copy can be
    // made: the picture then stays.
    bool takePictureCopy(mem::Handle h);
    // The undo snapshot: undoDib becomes a copy of aktDib (0 without one).
    void save_dib();
    // Undo: aktDib becomes a copy of undoDib, which stays, and is shown.
    // Nothing happens without a snapshot or when no copy can be made.
    void restoreUndo();
    // Clears the display, the names and aktDib (freed).
    void leere_Anzeige();

    // ---- Picture display and zoom
    // Shows h at the current zoom and sets the sizes in `bild`; h stays the
    // caller's. 0 does nothing.
    void ShowNewDib(mem::Handle h);
    // Caption from the zoom and the shown file's name; copies the name into
    // letzterDateiname when a file is shown.
    void zeige_Filetitel();
    // Crop rectangle back to none and its panel to "[0,0 x 0,0]".
    void clip_zuruecksetzen();
    // The zoom list's selected item (ZoomItem).
    int zoomItem() const;
    void clearbtnClick();
    void Lschen1Click();
    void anzeigeChange();

    // ---- Work lock (not counted: gib_frei always unlocks)
    void sperre_alles();
    void gib_frei();
    // Between sperre_alles and the next gib_frei. Handlers that enable a
    // control of the lock by themselves (a hover) or start work of their
    // own ask this, since the controls' state can be changed by anyone.
    bool locked() const { return locked_; }

    // ---- Menu state, computed when a menu opens
    void FileMenuClick();
    void Bearbeiten1Click();

    // ---- The window's own handlers
    void ExitItemClick();
    void Timer1Timer();
    // Both dock bars take colour and style from the settings.
    void docks_einfaerben();

    // ---- Extension points
    // Each step has one slot: filling a filled one throws std::logic_error
    // (an empty hook empties the slot).
    void setShowHook(ShowStep step, std::function<void()> hook);
    void setCloseHook(CloseStep step, std::function<void()> hook);

    // Creates a part of the program as T(*this, args...), owned by the
    // window until it is destroyed (parts go first, in reverse order).
    template <class T, class... Args> T& attach(Args&&... args) {
        auto part = std::make_shared<T>(*this, std::forward<Args>(args)...);
        parts_.push_back({std::type_index(typeid(T)), part});
        return *part;
    }
    // The attached part of type T (nullptr when none is attached).
    template <class T> T* part() const {
        for (const auto& [type, object] : parts_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(object.get());
            }
        }
        return nullptr;
    }

    // The windows of the start table, in table order; each is owned by the
    // main window from then on.
    //
    // A window made at start.
    void addForm(std::string className, std::unique_ptr<QWidget> form);
    // A window made later, by create, of class type: when it is first looked
    // up (dialog<T>()) or by makeNextLateForm(), whichever comes first.
    void addLateForm(std::string className, std::type_index type, FormFactory create);
    // Makes the first window of the table that is not made yet; false when
    // every window is made.
    bool makeNextLateForm() { return makeNextLate(); }
    // The window of class T (made now when it was left for later); throws
    // when the table has none.
    template <class T> T& dialog() const {
        if (T* found = findForm<T>()) {
            return *found;
        }
        // T is not the class of a row (a base class, or no window at all):
        // every window is made, then looked at.
        while (makeNextLate()) {
        }
        if (T* found = findForm<T>()) {
            return *found;
        }
        throw std::logic_error("window not created at start");
    }
    // Class names of the windows of the start table, in table order.
    std::vector<std::string> formNames() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    void connectOwnHandlers();
    void FormShow();
    void FormClose();
    void ShowHint(const QString& text);
    void freePictures();
    void runShowHook(ShowStep step);
    void runCloseHook(CloseStep step);

    // One window of the start table: made, or its class and how to make it.
    struct FormSlot {
        std::string className;
        std::unique_ptr<QWidget> window;
        std::optional<std::type_index> lateType;
        std::function<std::unique_ptr<QWidget>()> create;
    };
    // Windows left for later are made when first needed, also by a lookup
    // through a const reference: the slots are a cache of what start would
    // have made.
    static void make(FormSlot& slot);
    bool makeNextLate() const;
    template <class T> T* findForm() const {
        for (FormSlot& slot : forms_) {
            if (slot.window == nullptr && slot.create &&
                slot.lateType == std::type_index(typeid(T))) {
                make(slot);
            }
            if (auto* d = dynamic_cast<T*>(slot.window.get())) {
                return d;
            }
        }
        return nullptr;
    }

    IniFile& iniDatei_;
    StartValues start_;
    PictureWork work_;
    std::mt19937 zufall_;
    std::map<std::string, QAction*, std::less<>> actions_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::map<std::string, QAbstractButton*, std::less<>> buttons_;
    std::array<std::function<void()>, static_cast<std::size_t>(ShowStep::Count)> showHooks_;
    std::array<std::function<void()>, static_cast<std::size_t>(CloseStep::Count)> closeHooks_;
    // Declared before parts_: parts are destroyed first and may use forms.
    mutable std::vector<FormSlot> forms_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> parts_;
    bool shown_ = false;
    bool closed_ = false;
    bool locked_ = false;
    // The zoom item the display was made for last.
    int shownZoom_ = 2; // Zoom100
};

} // namespace bildax::shell
