// The number fields of the container header and their conversion.
#include "container/header_fields.h"

#include <gtest/gtest.h>

namespace bildax {
namespace {

// The text stops at the first pair of blanks or the first zero byte, whichever comes earlier. A
// single blank is kept, in front, inside or at the end, and a field filled to its 16 characters
// needs no end mark.
TEST(HeaderFields, FieldTextEndsAtTwoBlanksOrZero) {
    struct Row {
        std::string field;
        std::string text;
    };
    for (const Row& row : std::vector<Row>{
             {"13" + std::string(14, ' '), "13"},
             {" 13" + std::string(13, ' '), " 13"},
             {"  13" + std::string(12, ' '), ""},
             {std::string("13\0 99", 6) + std::string(10, ' '), "13"},
             {"1 2  3", "1 2"},
             {"1234567890123456", "1234567890123456"},
             {"12345678901234 ", "12345678901234 "},
         }) {
        EXPECT_EQ(numberFieldText(row.field), row.text) << row.field;
    }
}

// Decimal numbers must fit a signed 32-bit value, whereas hexadecimal after $ may use all 32 bits
// and wraps, so $FFFFFFFF is -1. Leading blanks are skipped, but a trailing one is an error, as is
// the 0x prefix.
TEST(HeaderFields, Conversion) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> value;
    };
    for (const Row& row : {
             Row{"0", 0},
             Row{"13", 13},
             Row{" 13", 13},
             Row{"   -42", -42},
             Row{"+7", 7},
             Row{"2147483647", 2147483647},
             Row{"-2147483648", INT32_MIN},
             Row{"2147483648", std::nullopt},
             Row{"-2147483649", std::nullopt},
             Row{"$0D", 13},
             Row{"$ff", 255},
             Row{"$FFFFFFFF", -1},
             Row{"-$10", -16},
             Row{"$100000000", std::nullopt},
             Row{"", std::nullopt},
             Row{"   ", std::nullopt},
             Row{"-", std::nullopt},
             Row{"$", std::nullopt},
             Row{"12x", std::nullopt},
             Row{"13 ", std::nullopt},
             Row{"1 3", std::nullopt},
             Row{"0x10", std::nullopt},
             Row{"--1", std::nullopt},
         }) {
        // The quotes in the trace make blanks in a failing text visible.
        EXPECT_EQ(headerNumber(row.text), row.value) << '"' << row.text << '"';
    }
}

} // namespace
} // namespace bildax
