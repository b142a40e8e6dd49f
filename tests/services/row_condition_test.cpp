/*
 * Checks row conditions built from numbered facts with &&, || and !. A When is built at compile
 * time, as in the tables, and holds() tests it against a word in which the bit of each true fact
 * is set. One test lists chosen words with their answers, another compares conditions with plain
 * bool logic over 16 words, and the last finds where a condition becomes too large. The constants
 * kA to kD are conditions, a to d the bare bits of the same facts.
 */
#include "services/row_condition.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {
constexpr When kA = When::fact(0);
constexpr When kB = When::fact(1);
constexpr When kC = When::fact(2);
constexpr When kD = When::fact(3);

constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t a = kA.bits(), b = kB.bits(), c = kC.bits(), d = kD.bits();

// The conditions are built where the tables build them: at compile time.
constexpr When kAlways{};
// Not the same as an empty condition: that one asks for nothing and holds for any word, while this
// one fails for all.
constexpr When kNever = When::never();
constexpr When kMask = a | c;  // the plain mask: every bit must hold
constexpr When kNotA = !kA;
constexpr When kAOrB = kA || kB;
constexpr When kAAndNotB = kA && !kB;
// Equal to !a || !b, so it fails only when both facts hold.
constexpr When kNotAAndB = !(kA && kB);
constexpr When kAOrNotB = kA || !kB;
constexpr When kAbOrCd = (kA && kB) || (kC && kD);
// Equal to (!a || !b) && (!c || !d): each pair must lack at least one of its facts.
constexpr When kNotAbOrCd = !kAbOrCd;
// As !a rules out the first choice, this comes down to b with c or d.
constexpr When kOrThenAnd = (kA || kB) && (kC || kD) && !kA;
constexpr When kNotNotA = !!kA;
constexpr When kNotAlways = !kAlways;
constexpr When kNotNever = !kNever;
constexpr When kAOrAlways = kA || kAlways;
constexpr When kAOrNever = kA || kNever;
constexpr When kAOrNotA = kA || !kA;

// Shows that holds() too can be evaluated at compile time.
static_assert(kAAndNotB.holds(a) && !kAAndNotB.holds(a | b));

TEST(RowCondition, HoldsForTheFactsThatHoldAndNoOthers) {
    struct Case {
        const char* name;
        When when;
        std::uint32_t facts;
        bool holds;
    };
    // Facts a condition does not mention must not disturb it: the mask a|c holds for a|b|c. For
    // !(ab || cd) the word a|c passes, since neither pair is complete, while c|d|a fails because c
    // and d are.
    const Case cases[] = {
        {"always", kAlways, kNone, true},
        {"always", kAlways, a | b | c | d, true},
        {"never", kNever, kNone, false},
        {"never", kNever, a | b | c | d, false},
        {"mask a|c", kMask, a | c, true},
        {"mask a|c", kMask, a | b | c, true},
        {"mask a|c", kMask, a, false},
        {"mask a|c", kMask, c | d, false},
        {"!a", kNotA, kNone, true},
        {"!a", kNotA, b, true},
        {"!a", kNotA, a, false},
        {"a || b", kAOrB, kNone, false},
        {"a || b", kAOrB, a, true},
        {"a || b", kAOrB, b, true},
        {"a || b", kAOrB, a | b, true},
        {"a || b", kAOrB, c, false},
        {"a && !b", kAAndNotB, a, true},
        {"a && !b", kAAndNotB, a | b, false},
        {"a && !b", kAAndNotB, b, false},
        {"!(a && b)", kNotAAndB, kNone, true},
        {"!(a && b)", kNotAAndB, a, true},
        {"!(a && b)", kNotAAndB, b, true},
        {"!(a && b)", kNotAAndB, a | b, false},
        {"a || !b", kAOrNotB, kNone, true},
        {"a || !b", kAOrNotB, b, false},
        {"a || !b", kAOrNotB, a | b, true},
        {"ab || cd", kAbOrCd, a | b, true},
        {"ab || cd", kAbOrCd, c | d, true},
        {"ab || cd", kAbOrCd, a | c, false},
        {"ab || cd", kAbOrCd, b | d, false},
        {"ab || cd", kAbOrCd, a | b | c | d, true},
        {"!(ab || cd)", kNotAbOrCd, a | c, true},
        {"!(ab || cd)", kNotAbOrCd, kNone, true},
        {"!(ab || cd)", kNotAbOrCd, a | b, false},
        {"!(ab || cd)", kNotAbOrCd, c | d | a, false},
        {"(a||b) && (c||d) && !a", kOrThenAnd, b | c, true},
        {"(a||b) && (c||d) && !a", kOrThenAnd, b | d, true},
        {"(a||b) && (c||d) && !a", kOrThenAnd, a | b | c, false},
        {"(a||b) && (c||d) && !a", kOrThenAnd, b, false},
        {"(a||b) && (c||d) && !a", kOrThenAnd, c, false},
        {"!!a", kNotNotA, a, true},
        {"!!a", kNotNotA, kNone, false},
        {"!always", kNotAlways, a | b | c | d, false},
        {"!never", kNotNever, kNone, true},
        {"a || always", kAOrAlways, kNone, true},
        {"a || never", kAOrNever, a, true},
        {"a || never", kAOrNever, kNone, false},
        {"a || !a", kAOrNotA, kNone, true},
        {"a || !a", kAOrNotA, a, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.name << " on facts " << t.facts);
        EXPECT_EQ(t.when.holds(t.facts), t.holds);
    }
}

// Every combination of four facts: the built conditions agree with the logic they stand for.
TEST(RowCondition, AgreesWithItsLogicOnEveryCombinationOfFacts) {
    // Sixteen words cover every combination only while facts 0 to 3 are the four lowest bits.
    for (std::uint32_t facts = 0; facts < 16; ++facts) {
        SCOPED_TRACE(facts);
        // Plain bools taken straight from the word, so the expected side does not go through When.
        const bool fa = (facts & a) != 0, fb = (facts & b) != 0, fc = (facts & c) != 0, fd = (facts & d) != 0;
        EXPECT_EQ(kNotAbOrCd.holds(facts), !((fa && fb) || (fc && fd)));
        EXPECT_EQ(kOrThenAnd.holds(facts), (fa || fb) && (fc || fd) && !fa);
        EXPECT_EQ((!kOrThenAnd).holds(facts), !((fa || fb) && (fc || fd) && !fa));
        EXPECT_EQ((kAOrNotB && !(kC || kD)).holds(facts), (fa || !fb) && !(fc || fd));
    }
}

// A false fact gives 0, so the writer can join the results with | without asking which ones hold.
TEST(RowCondition, TheBitOfAFactIsWhatTheWriterPasses) {
    EXPECT_EQ(factIf(true, kC), c);
    EXPECT_EQ(factIf(false, kC), kNone);
    EXPECT_TRUE(kC.holds(factIf(true, kC) | factIf(true, kA)));
}

// A condition with more alternatives than a row keeps is refused (at compile time in a table,
// here as a throw); one that simplifies to few alternatives is not.
TEST(RowCondition, TooManyAlternativesAreRefused) {
    // Multiplied out, ab && cd has 2 * 2 = 4 alternatives and is accepted; ef doubles them to 8,
    // which is refused.
    const When ab = kA || kB, cd = kC || kD, ef = When::fact(4) || When::fact(5);
    EXPECT_NO_THROW((void)(ab && cd));
    EXPECT_ANY_THROW((void)(ab && cd && ef));
    When narrowing = ab;
    // Each pass would double the alternatives, but those that contain d absorb their longer forms.
    // What remains is a or b, each with either d or all of the facts 4 to n: four alternatives
    // however many passes run.
    for (unsigned n = 4; n < 12; ++n) EXPECT_NO_THROW(narrowing = narrowing && (When::fact(n) || kD));
    EXPECT_TRUE(narrowing.holds(a | d));
    // Without d, all facts from 4 to 11 would be needed, and only fact 4 is there.
    EXPECT_FALSE(narrowing.holds(a | When::fact(4).bits()));
}
}  // namespace
