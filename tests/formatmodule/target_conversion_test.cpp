#include "services/target_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "services/message_text.h"
#include "tests/formatmodule/conversion_run.h"
#include "tests/support/lead_bytes.h"

namespace {
constexpr unsigned kDKWTXMR = 5;
constexpr unsigned kHXATXMR = 3;
constexpr unsigned kHXABATCH = 4;
constexpr unsigned kRXMDS = 11;

std::string packed(const char* text, unsigned short n) {
    std::string out(n, '\x5A');
    packDecimal(out.data(), text, n);
    return out;
}

// Runs targetcpy into a buffer of sentinel bytes, so that bytes left alone show.
std::string copied(const AString& text, unsigned short width, Enum_DataType type, unsigned buffer = 8) {
    std::string out(buffer, '*');
    targetcpy(out.data(), text, width, type);
    return out;
}

class TargetConversion : public ConversionRun {};
}  // namespace

TEST(PackDecimal, TwoDigitsAByteAndTheSignInTheLastHalfByte) {
    struct Case { const char* text; unsigned short n; std::string bytes; };
    const Case cases[] = {
        {"-123", 10, std::string(8, '\0') + "\x12\x3D"},
        {"0", 10, std::string(9, '\0') + "\x0C"},
        {"", 10, std::string(9, '\0') + "\x0C"},
        {"-0", 3, std::string("\0\0\x0C", 3)},  // zero is positive also with a minus sign
        {"1,50", 4, std::string("\0\0\x15\x0C", 4)},
        {"12.5", 3, std::string("\0\x12\x5C", 3)},  // no scaling: as 125
        {"125", 3, std::string("\0\x12\x5C", 3)},
        {"+0042", 2, "\x04\x2C"},
        {"12345", 3, "\x12\x34\x5C"},
        {"7-", 1, "\x7D"},
        // the widest bound a map's numeric edit takes: 19 digits and a sign after them
        {"1234567890123456789-", 10, "\x12\x34\x56\x78\x90\x12\x34\x56\x78\x9D"},
    };
    for (const Case& c : cases) EXPECT_EQ(packed(c.text, c.n), c.bytes) << c.text;
}

TEST(PackDecimal, NothingHappensForAnEmptyField) {
    char byte = '\x5A';
    packDecimal(&byte, "-1", 0);
    EXPECT_EQ(byte, '\x5A');
}

TEST_F(TargetConversion, NumbersInTheTargetByteOrder) {
    struct Case { unsigned target; std::string u16; std::string u32; };
    const Case cases[] = {
        {kDKWTXMR, "\x34\x12", "\x78\x56\x34\x12"},
        {kHXATXMR, "\x12\x34", "\x12\x34\x56\x78"},
        {kHXABATCH, "\x12\x34", "\x12\x34\x56\x78"},
        {kRXMDS, "\x12\x34", "\x12\x34\x56\x78"},
    };
    for (const Case& c : cases) {
        control(c.target);
        std::string u16(2, '\0'), u32(4, '\0');
        storeTargetU16(u16.data(), 0x1234);
        storeTargetU32(u32.data(), 0x12345678);
        EXPECT_EQ(u16, c.u16) << c.target;
        EXPECT_EQ(u32, c.u32) << c.target;
    }
}

TEST_F(TargetConversion, HostNumbersStayBigEndianWithConversionOff) {
    control(kHXATXMR);
    disableTargetConversion();
    std::string u16(2, '\0');
    storeTargetU16(u16.data(), 0x1234);
    EXPECT_EQ(u16, "\x12\x34");
    enableTargetConversion();
}

TEST_F(TargetConversion, SingleCharactersInHostCode) {
    control(kHXATXMR);
    struct Case { char c; unsigned short n; std::string bytes; };
    const Case cases[] = {
        {'Y', 1, "\xE8"},
        {' ', 1, "\x40"},
        {'$', 1, "\x5B"},
        {'\0', 4, std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        std::string out(c.n, '*');
        targetset(out.data(), c.c, c.n);
        EXPECT_EQ(out, c.bytes) << int(c.c);
    }
}

TEST_F(TargetConversion, WorkstationCodeOnDKWTXMRAndWithConversionOff) {
    control(kDKWTXMR);
    char c = '*';
    targetset(&c, 'Y', 1);
    EXPECT_EQ(c, 'Y');
    EXPECT_EQ(copied("AB C", 4, TypeCHA), "AB C****");

    control(kHXATXMR);
    disableTargetConversion();
    targetset(&c, ' ', 1);
    EXPECT_EQ(c, ' ');
    EXPECT_EQ(copied("AB C", 4, TypeCHA), "AB C****");
    enableTargetConversion();
    EXPECT_EQ(copied("AB C", 4, TypeCHA), "\xC1\xC2\x40\xC3****");
}

TEST_F(TargetConversion, CopiesTheSmallerOfLengthAndWidth) {
    control(kHXATXMR);
    EXPECT_EQ(copied("HELLO", 3, TypeCHA), "\xC8\xC5\xD3*****");  // only the first width bytes
    EXPECT_EQ(copied("HI", 6, TypeCHA), "\xC8\xC9******");         // only the string's bytes
    EXPECT_EQ(copied("A1", 2, TypeNUM), "\xC1\xF1******");         // other types count as text
    EXPECT_EQ(copied(AString(std::string("A\0B", 3)), 3, TypeCHA), std::string("\xC1\0\0*****", 8));
}

TEST_F(TargetConversion, AnyOtherTypeWritesNothing) {
    control(kHXATXMR);
    std::string out(4, '*');
    targetConvert(out.data(), "ABCD", 4, TypeHEX);
    EXPECT_EQ(out, "****");
}

TEST_F(TargetConversion, CodeTableInWorkstationOrHostForm) {
    const std::string workstation("YNNCMDN LTLRN01CPT2314567124\x0C\x0D", 30);
    const std::string host(
        "\xE8\xD5\xD5\xC3\xD4\xC4\xD5\x40\xD3\xE3\xD3\xD9\xD5\xF0\xF1\xC3\xD7\xE3\xF2\xF3\xF1\xF4\xF5\xF6\xF7"
        "\xF1\xF2\xF4\x0C\x0D",
        30);
    control(kDKWTXMR);
    EXPECT_EQ(std::string(targetCodeTable(), kTargetCodeCount), workstation);
    control(kHXATXMR);
    EXPECT_EQ(std::string(targetCodeTable(), kTargetCodeCount), host);
    EXPECT_EQ(targetCodeTable()[kCodeTerminalEditTable + 1], '\xF2');  // colour 1
    EXPECT_EQ(targetCodeTable()[kCodeHighlightBase + 3], '\xF4');      // highlight 3
    disableTargetConversion();
    EXPECT_EQ(std::string(targetCodeTable(), kTargetCodeCount), workstation);
    enableTargetConversion();
}

TEST_F(TargetConversion, DoubleByteTextWithADoubleByteTable) {
    control(kHXATXMR, "ZQNCVJPN", true);
    EXPECT_EQ(copied("\x82\x78\x81\x7C", 4, TypeDBCS), "\x42\xE8\x42\x60****");
    // The naming pass tells double-byte letters by the first converted byte X'42'.
    EXPECT_EQ(copied("\x82\x60", 2, TypeDBCS).substr(0, 1), "\x42");
}

TEST_F(TargetConversion, MixedTextGetsShiftBytesWithinTheField) {
    control(kHXATXMR, "ZQNCVJPN", true);
    struct Case { std::string text; std::string bytes; };
    const Case cases[] = {
        // The shift-out needs one byte more: the shift-in takes the blank's place, C is cut.
        {"AB\x82\x78 C", "\xC1\xC2\x0E\x42\xE8\x0F"},
        // The blank before the run becomes the shift-out, the one after it the shift-in.
        {"A \x82\x78 C", "\xC1\x0E\x42\xE8\x0F\xC3"},
        // Shift bytes already in the text are used the same way.
        {"A\x0E\x82\x78\x0F" "C", "\xC1\x0E\x42\xE8\x0F\xC3"},
        // Without a blank or shift-in after the run the shift-in takes a byte of its own.
        {"\x82\x78" "ABCD", "\x0E\x42\xE8\x0F\xC1\xC2"},
        // A run cut to whole characters keeps its shift-in; the text ends there.
        {"A \x82\x78\x81\x7C", std::string("\xC1\x0E\x42\xE8\x0F\0", 6)},
        // No room for a character and its shift bytes: the text ends before the run.
        {"ABCD\x82\x78", std::string("\xC1\xC2\xC3\xC4\0\0", 6)},
        // A lead byte without its second byte ends the text.
        {"ABCDE\x82", std::string("\xC1\xC2\xC3\xC4\xC5\0", 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(copied(c.text, 6, TypeMIX, 6), c.bytes) << c.text;
}

// The bytes a field needs to hold a mixed text whole: converted into a wider field padded with
// blanks, the text ends at that length, its last byte the text's last (a letter, or the shift-in
// of the last run).
TEST_F(TargetConversion, MixedTextNeedsItsBytesWithTheShiftBytesThatTakeNoBlank) {
    control(kHXATXMR, "ZQNCVJPN", true);
    struct Case {
        std::string text;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"ABC", 3},
        {"AB\x82\x78 C", 7},           // the shift-out takes a byte of its own, the shift-in the blank's
        {"A \x82\x78 C", 6},           // both shift bytes take the blanks' places
        {"A\x0E\x82\x78\x0F" "C", 6},  // as do shift bytes in the text
        {"\x82\x78" "ABCD", 8},        // neither has a blank
        {"\x82\x78 \x81\x7C", 8},    // the one blank between two runs goes to the first shift-in
        {"\x82\x78\x81\x7C", 6},     // one run of two characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixedTargetLength(c.text), c.bytes) << c.text;
        // Padded with blanks, as a field's text is: the host blank X'40' after the text.
        const std::string wide = copied(c.text + std::string(12 - c.text.size(), ' '), 12, TypeMIX, 12);
        EXPECT_EQ(wide.find_last_not_of(std::string("\x40\0", 2)) + 1, c.bytes) << c.text;
    }
}

TEST_F(TargetConversion, HostDoubleByteCodesBackToTheWorkstation) {
    control(kHXATXMR, "ZQNCVJPN", true);
    std::string out(4, '*');
    targetsetAscii(out.data(), "\x42\xE8\x42\x60", 4);
    EXPECT_EQ(out, "\x82\x78\x81\x7C");
    targetsetAscii(out.data(), std::string("\x42\xE8\0\x42", 4).data(), 4);
    EXPECT_EQ(out, std::string("\x82\x78\0\0", 4));  // copied up to the first X'00', the rest cleared

    control(kDKWTXMR, "ZQNCVJPN", true);
    targetsetAscii(out.data(), "\x42\xE8\x42\x60", 4);
    EXPECT_EQ(out, "\x42\xE8\x42\x60");  // copied unconverted
}

TEST_F(TargetConversion, ConversionTableNamesOfEightCharactersFit) {
    control(kHXATXMR, "zqncvjpn", true);  // names compare without regard to case
    EXPECT_EQ(copied("\x82\x78", 2, TypeDBCS), "\x42\xE8******");
    control(kHXATXMR, "ZQNCVJPNXYZ", true);  // the service receives the first eight characters
    EXPECT_EQ(copied("\x82\x78", 2, TypeDBCS), "\x42\xE8******");
}

TEST_F(TargetConversion, FailedConversionsEndTheRun) {
    char c;
    control(kHXATXMR, "NOSUCHTB");  // a table the service does not have
    EXPECT_THROW(targetset(&c, 'A', 1), CndSevereError);
    control(kHXATXMR);  // double-byte text with the single-byte default table
    std::string out(2, '\0');
    EXPECT_THROW(targetsetAscii(out.data(), "\x42\xE8", 2), CndSevereError);
    control(kHXATXMR, "ZQNCVENU");  // a box-drawing line has no counterpart in 037
    setMessageModuleName("NOSUCHMODULE");  // number and inserts without our wording
    EXPECT_THROW(copied("A\xC4", 2, TypeCHA), CndSevereError);
    auto lines = messages_.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find("ZQNMOCNV"), std::string::npos);
    EXPECT_EQ(lines[2], "0WNQ.CG.000.e 62, ZQNMOCNV Error converting string to target codepage");
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(TargetConversion, EveryRunStartsWithConversionOn) {
    control(kHXATXMR);
    disableTargetConversion();
    EXPECT_FALSE(targetConversionEnabled);
    run_.nextRun();  // a run that ends while the print-line builder has conversion off
    EXPECT_TRUE(targetConversionEnabled);
}

TEST(AsciiToEbcdic, FixedTableFromCodePage437To037) {
    const std::string in("AZaz09 $#@-_", 12);
    std::string out(in.size(), '\0');
    asciiToEbcdic(out.data(), in.data(), static_cast<unsigned>(in.size()));
    EXPECT_EQ(out, "\xC1\xE9\x81\xA9\xF0\xF9\x40\x5B\x7B\x7C\x60\x6D");
    // One-to-one: every byte of 037 is reached once, so the table can be reversed.
    bool seen[256] = {};
    for (unsigned b = 0; b < 256; ++b) {
        char from = static_cast<char>(b), to;
        asciiToEbcdic(&to, &from, 1);
        EXPECT_FALSE(seen[static_cast<unsigned char>(to)]) << b;
        seen[static_cast<unsigned char>(to)] = true;
    }
}

// Where the bytes of a mixed text stand once the host's shift codes are added, within the room
// of its field: a shift-out before each double-byte run and a shift-in after it, each in the
// place of a blank beside the run where there is one; what does not fit is cut.
TEST(MixedTargetShape, ShiftCodesTakeTheirPlacesWithinTheRoom) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    const std::string ga = "\xB0\xA1";  // one double-byte character
    const std::string so = "\x0E", si = "\x0F";
    struct Case {
        const char* what;
        std::string text;
        unsigned room;
        std::string shape;
    };
    const Case cases[] = {
        {"the shift-in takes the blank after the run, and the C is cut", "AB" + ga + " C", 6, "AB" + so + ga + si},
        {"the blanks on both sides become the shift codes, and the C stays", "A " + ga + " C", 6,
         "A" + so + ga + si + "C"},
        {"a run at the start gets its own shift-out", ga + "ABER5Y  ", 10, so + ga + si + "ABER5Y"},
        {"single-byte text stands as it is", "ABC", 3, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mixedTargetShape(c.text, c.room), c.shape);
        EXPECT_EQ(mixedTargetLength(c.text), mixedTargetShape(c.text, 64).size());
    }
}
