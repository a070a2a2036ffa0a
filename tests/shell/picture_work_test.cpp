// The main window's picture operations: the only writers of aktDib and
// undoDib, each inside work on the picture; and the one-slot show and close
// steps.
#include "platform/dib/dib.h"
#include "platform/fximage/fx_image.h"
#include "shell_fixture.h"

#include <stdexcept>

namespace bildax::shell {
namespace {

// Checks who owns a DIB handle when the window takes, copies, snapshots, restores or clears a
// picture. These operations throw unless a PictureWork::Scope on the window's work object is
// alive, so the tests open one first and hold it to their end. Taking a picture moves the handle
// in and frees the former one, while the copying variant and undo leave their source alone. The
// last test covers the hooks of the show and close steps, which hold one function each.
class PictureOpsTest : public ShellTest {
protected:
    TSDIAppForm& f = createShown();
};

TEST_F(PictureOpsTest, EachOperationNeedsWorkOnThePicture) {
    const mem::Handle h = testDib(2, 2);
    EXPECT_THROW(f.takePicture(h), std::logic_error);
    EXPECT_THROW(f.showNewPicture(h), std::logic_error);
    EXPECT_THROW(f.takePictureCopy(h), std::logic_error);
    EXPECT_THROW(f.save_dib(), std::logic_error);
    EXPECT_THROW(f.restoreUndo(), std::logic_error);
    EXPECT_THROW(f.leere_Anzeige(), std::logic_error);
    EXPECT_EQ(f.bild.aktDib, 0u);
    // A single live block shows that no refused call freed the handle or made a copy before it
    // threw. The test therefore still owns it and frees it.
    EXPECT_EQ(mem::GlobalLiveCount(), 1u); // h untouched
    mem::GlobalFree(h);
}

TEST_F(PictureOpsTest, TakingMovesTheHandleAndFreesTheOldOne) {
    const PictureWork::Scope scope(f.work());
    const mem::Handle first = testDib(3, 2);
    const mem::Handle second = testDib(5, 4);
    f.takePicture(first);
    EXPECT_EQ(f.bild.aktDib, first); // no copy
    f.showNewPicture(second);
    EXPECT_EQ(f.bild.aktDib, second);
    EXPECT_FALSE(mem::GlobalIsValid(first));
    EXPECT_EQ(f.bild.dibBreite, 5);
    EXPECT_EQ(f.Image->picture().size(), QSize(5, 4));
    f.takePicture(0);      // nothing
    // Freeing the old picture without comparing the handles would destroy the very one being
    // taken.
    f.takePicture(second); // the picture itself: kept, not freed
    EXPECT_TRUE(mem::GlobalIsValid(second));
    EXPECT_EQ(mem::GlobalLiveCount(), 1u);
}

TEST_F(PictureOpsTest, AForeignHandleIsCopiedAndStaysItsOwners) {
    const PictureWork::Scope scope(f.work());
    const mem::Handle scanned = testDib(4, 3);
    // Unlike takePicture, this reports by its result whether a copy was made; a handle of 0 gives
    // false.
    ASSERT_TRUE(f.takePictureCopy(scanned));
    EXPECT_NE(f.bild.aktDib, scanned);
    EXPECT_TRUE(mem::GlobalIsValid(scanned));
    const mem::Handle shown = f.bild.aktDib;
    EXPECT_FALSE(f.takePictureCopy(0)); // no copy: the picture stays
    EXPECT_EQ(f.bild.aktDib, shown);
    mem::GlobalFree(scanned);
}

TEST_F(PictureOpsTest, UndoRestoresACopyAndKeepsTheSnapshot) {
    const PictureWork::Scope scope(f.work());
    f.restoreUndo(); // no snapshot: nothing
    EXPECT_EQ(f.bild.aktDib, 0u);
    f.takePicture(testDib(3, 3));
    f.save_dib();
    const mem::Handle snapshot = f.bild.undoDib;
    // A width other than 3 is put in between, so that the 3 found after the undo can only come
    // from the snapshot.
    f.showNewPicture(testDib(7, 2));
    f.restoreUndo();
    EXPECT_EQ(f.bild.undoDib, snapshot);
    // Because undo works on a copy, clearing or replacing the picture later cannot invalidate the
    // snapshot.
    EXPECT_NE(f.bild.aktDib, snapshot);
    EXPECT_EQ(f.bild.dibBreite, 3);
    f.leere_Anzeige();
    EXPECT_EQ(f.bild.aktDib, 0u);
    f.save_dib(); // a snapshot of no picture
    EXPECT_EQ(f.bild.undoDib, 0u);
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

TEST_F(ShellTest, AShowOrCloseStepIsFilledOnce) {
    TSDIAppForm& f = create();
    f.setShowHook(ShowStep::DdePfad, [] {});
    EXPECT_THROW(f.setShowHook(ShowStep::DdePfad, [] {}), std::logic_error);
    // An empty function frees the slot, which is the way to replace a hook: filling it again
    // without this throws.
    f.setShowHook(ShowStep::DdePfad, {}); // emptied
    f.setShowHook(ShowStep::DdePfad, [] {});
    f.setCloseHook(CloseStep::TwainEnde, [] {});
    EXPECT_THROW(f.setCloseHook(CloseStep::TwainEnde, [] {}), std::logic_error);
}

} // namespace
} // namespace bildax::shell
