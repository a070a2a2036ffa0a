#include "dblink/fotek_lines.h"

#include <gtest/gtest.h>

namespace bildax::dblink {
namespace {

using Lines = std::vector<std::string>;

TEST(SuchauftragTest, FourLinesWithTheFixedReplyService) {
    // The third line stays pikt12 while the fourth follows the topic passed in.
    EXPECT_EQ(suchauftrag("SUCHE", "", "bildax12"), (Lines{"SUCHE", "", "pikt12", "bildax12"}));
    EXPECT_EQ(suchauftrag("SUCHERW", "Hund", "bildax12a"),
              (Lines{"SUCHERW", "Hund", "pikt12", "bildax12a"}));
}

TEST(MotivInfoTest, TakesLinesOneToElevenAndLeavesMissingOnesEmpty) {
    // Twelve lines in all: the word at index 0, then w1 to w11, so werte[0] is w1.
    Lines eleven{"INFO"};
    for (int i = 1; i <= 11; ++i) {
        eleven.push_back("w" + std::to_string(i));
    }
    const auto full = MotivInfo::ausAntwort(eleven);
    for (std::size_t i = 0; i < MotivInfo::kCount; ++i) {
        EXPECT_EQ(full.werte[i], "w" + std::to_string(i + 1));
    }

    Lines more = eleven;
    // A thirteenth line must be dropped without shifting the others.
    more.push_back("zwoelf");
    EXPECT_EQ(MotivInfo::ausAntwort(more).werte, full.werte);

    const auto fewer = MotivInfo::ausAntwort({"INFO", "Volume", "/pfad"});
    EXPECT_EQ(fewer.werte[0], "Volume");
    EXPECT_EQ(fewer.werte[1], "/pfad");
    for (std::size_t i = 2; i < MotivInfo::kCount; ++i) {
        EXPECT_EQ(fewer.werte[i], "");
    }
}

TEST(TrefferTest, TheLinesBetweenTheWordAndTheClosingLine) {
    EXPECT_EQ(treffer({"INFORW", "/a.jpg", "/b.jpg", "Ende"}), (Lines{"/a.jpg", "/b.jpg"}));
    EXPECT_EQ(treffer({"INFORW", "/a.jpg", "Ende"}), (Lines{"/a.jpg"}));
    EXPECT_EQ(treffer({"INFORW", "Ende"}), Lines{});
    // Without a closing line there is nothing between the ends, and the result is empty just as
    // with "Ende" alone.
    EXPECT_EQ(treffer({"INFORW"}), Lines{});
}

TEST(VorschauartTest, ByExtensionInAnyCase) {
    struct Case {
        const char* name;
        Vorschauart art;
    };
    // The last ending alone decides: .bmp.gz is no bitmap, a dot in a folder name does not count,
    // and a part such as .bm does not match.
    for (const Case& c :
         {Case{"/v/a.bmp", Vorschauart::Bitmap}, Case{"/v/A.BMP", Vorschauart::Bitmap},
          Case{"/v/a.ico", Vorschauart::Icon}, Case{"/v/a.Wmf", Vorschauart::Metafile},
          Case{"/v/a.jpg", Vorschauart::Keine}, Case{"/v/a.bmp.gz", Vorschauart::Keine},
          Case{"/v.bmp/a", Vorschauart::Keine}, Case{"", Vorschauart::Keine},
          Case{"/v/a.bm", Vorschauart::Keine}}) {
        EXPECT_EQ(vorschauart(c.name), c.art) << c.name;
    }
}

} // namespace
} // namespace bildax::dblink
