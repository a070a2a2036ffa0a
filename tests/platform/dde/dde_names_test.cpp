/*
 * Checks how service and topic names become D-Bus names and object paths, and how a received path
 * is turned back into a topic element that can be compared with nameElement.
 */
#include "platform/dde/dde_names.h"

#include <gtest/gtest.h>

namespace bildax::dde {
namespace {

TEST(DdeNamesTest, ServicesBecomeBusNames) {
    EXPECT_EQ(busName("ftk11"), "de.bildax.dde.ftk11");
    EXPECT_EQ(busName("pikt12"), "de.bildax.dde.pikt12");
    EXPECT_EQ(busName("FTK11"), busName("ftk11"));
}

TEST(DdeNamesTest, TopicsBecomeObjectPaths) {
    EXPECT_EQ(objectPath("bildax12"), "/de/bildax/dde/bildax12");
    EXPECT_EQ(objectPath("bildax12a"), "/de/bildax/dde/bildax12a");
    EXPECT_EQ(objectPath("BILDAX12a"), "/de/bildax/dde/bildax12a");
    EXPECT_EQ(objectPath("fotek11"), "/de/bildax/dde/fotek11");
}

TEST(DdeNamesTest, OtherCharactersAreEscaped) {
    struct Case {
        const char* name;
        const char* element;
    };
    // A byte that is no letter or digit becomes "_" and two hex digits; so do a leading digit and
    // the underscore itself, which keeps "a_b" apart from an escape. "Ä" is two bytes in UTF-8 and
    // gives two escapes.
    for (const Case& c :
         {Case{"", "_"}, Case{"1abc", "_31abc"}, Case{"a1", "a1"}, Case{"a_b", "a_5fb"},
          Case{"a-b.c", "a_2db_2ec"}, Case{"x y", "x_20y"}, Case{"Ä", "_c3_84"}}) {
        EXPECT_EQ(nameElement(c.name), c.element) << c.name;
    }
}

TEST(DdeNamesTest, ReceivedTopicsAreComparedWithoutCase) {
    EXPECT_EQ(topicElement("/de/bildax/dde/bildax12"), "bildax12");
    EXPECT_EQ(topicElement("/de/bildax/dde/BILDAX12A"), "bildax12a");
    EXPECT_EQ(topicElement("/de/bildax/dde/BilDax12"), nameElement("bildax12"));
    EXPECT_EQ(topicElement("/de/bildax/dde/a_5Fb"), nameElement("a_b"));
    // Exactly one element must follow the prefix; none, an empty one or two give no topic.
    for (const char* other : {"/de/bildax/dde", "/de/bildax/dde/", "/de/bildax/dde/a/b",
                              "/de/bildax/bildax12", "/", "/org/bildax12"}) {
        EXPECT_FALSE(topicElement(other).has_value()) << other;
    }
}

} // namespace
} // namespace bildax::dde
