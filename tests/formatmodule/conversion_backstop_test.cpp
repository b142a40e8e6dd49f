// The reader refuses every text of the definition that the host code page cannot take; should one
// still reach the conversion while a part is written, the run ends with message 94 naming the
// text and the table, never with an internal error.
#include "services/target_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/formatmodule/conversion_run.h"

namespace {
constexpr unsigned kHXATXMR = 3;

class ConversionBackstop : public ConversionRun {};
}  // namespace

TEST_F(ConversionBackstop, ATextTheHostCannotTakeEndsTheRunNamingTheTextAndTheTable) {
    control(kHXATXMR, "ZQNCVENU");
    std::string out(2, '*');
    {
        const ConversionSubject subject("The text of the constant at row 1, column 1 of map M in map group G");
        EXPECT_THROW(targetcpy(out.data(), "A\xC4", 2, TypeCHA), CndSevereError);  // box drawing of IBM437
    }
    const auto lines = messages_.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "0ZQN0094S The text of the constant at row 1, column 1 of map M in map group G cannot be converted to the "
              "target code page with conversion table ZQNCVENU.");
}
