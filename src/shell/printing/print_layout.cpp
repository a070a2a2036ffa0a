/*
 * Decides between natural size and stretching to the page width: the picture's own size or the
 * setting triggers the stretch, the display copy supplies the proportions.
 */
#include "shell/printing/print_layout.h"

namespace bildax::shell {

PrintLayout printLayout(int displayWidth, int displayHeight, int pageWidth, int pageHeight,
                        int dibBreite, int dibHoehe, bool seitengroesse) {
    PrintLayout layout;
    layout.stretch = seitengroesse || dibBreite > pageWidth || dibHoehe > pageHeight;
    if (!layout.stretch) {
        layout.width = displayWidth;
        layout.height = displayHeight;
        return layout;
    }
    // Guards the division below; the result keeps stretch true with a size of 0 x 0.
    if (displayWidth <= 0) {
        return layout; // an empty display copy: nothing to stretch
    }
    // A 400 x 300 display copy on a page 1000 wide gives the ratio 0.75 and a target of 1000 x
    // 750.
    const float ratio = static_cast<float>(displayHeight) / static_cast<float>(displayWidth);
    layout.width = pageWidth;
    layout.height = static_cast<int>(static_cast<double>(pageWidth) * static_cast<double>(ratio));
    return layout;
}

} // namespace bildax::shell
