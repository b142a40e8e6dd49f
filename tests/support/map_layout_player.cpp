/*
 * Rebuilds a format module's memory image, plays its maps onto character screens, and reads a
 * program's print layout records into the same kind of screen so that the two can be compared. On
 * the module path, the file's form selects how the image is rebuilt, a bounds-checked reader
 * supplies numbers in the image's byte order, and a player writes orders and variable data into a
 * grid whose cells start unwritten. On the layout path, source lines become data description
 * entries, and their pictures and values become row text. Misplaced or repeated writes are
 * collected with the map, while a read past the image or a value that does not fit its picture
 * throws.
 */
#include "tests/support/map_layout_player.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <stdexcept>

namespace map_layout {
namespace {

constexpr char kAttribute = '@';
constexpr char kData = '#';
// Kept distinct from a blank so that a second write to a cell can be told from the first, even
// when the first put a blank there. playImage turns the cells still holding it into blanks once
// the map's fields are played.
constexpr char kUnwritten = '\0';

// The characters the tests write, from code page 037; '?' for any other byte.
char fromEbcdic(unsigned char byte) {
    // Built once, on the first call. Each put fills consecutive codes from its first one, so the
    // letters need three runs per case: their codes are not contiguous in this code page.
    static const std::string table = [] {
        std::string t(256, '?');
        const auto put = [&t](unsigned first, const char* letters) {
            for (unsigned i = 0; letters[i] != '\0'; ++i) t[first + i] = letters[i];
        };
        put(0xC1, "ABCDEFGHI");
        put(0xD1, "JKLMNOPQR");
        put(0xE2, "STUVWXYZ");
        put(0x81, "abcdefghi");
        put(0x91, "jklmnopqr");
        put(0xA2, "stuvwxyz");
        put(0xF0, "0123456789");
        put(0x40, " ");
        put(0x4B, ".");
        put(0x4D, "(");
        put(0x5D, ")");
        put(0x5C, "*");
        put(0x60, "-");
        put(0x61, "/");
        put(0x6B, ",");
        put(0x6D, "_");
        put(0x7A, ":");
        put(0x7D, "'");
        put(0x7E, "=");
        put(0x7F, "\"");
        return t;
    }();
    return table[byte];
}

// Reads numbers from the image at absolute offsets. It keeps a reference, so the bytes must
// outlive it.
class ImageReader {
public:
    ImageReader(const Bytes& image, bool littleEndian) : image_(image), little_(littleEndian) {}
    unsigned byte(std::size_t at) const {
        // Every read comes through here, so a wrong offset or a run of orders with no end throws
        // instead of reading past the vector.
        if (at >= image_.size()) throw std::out_of_range("the image ends at " + std::to_string(image_.size()));
        return image_[at];
    }
    std::uint32_t u16(std::size_t at) const {
        // The bytes 12 34 read as X'3412' in a little-endian image and as X'1234' otherwise.
        return little_ ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    }
    std::uint32_t u32(std::size_t at) const {
        // The halves must swap along with the bytes inside them, so both levels follow the same
        // flag.
        return little_ ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }

private:
    const Bytes& image_;
    bool little_;
};

// Writes into a map owned by the caller. The map's rows, columns and screen must be set before the
// first put, which indexes the screen by them.
class Player {
public:
    Player(PlayedMap& map, const ImageReader& image, bool ebcdic) : map_(map), image_(image), ebcdic_(ebcdic) {}

    void put(std::uint32_t row, std::uint32_t column, char c) {
        // Rows and columns count from 1. A position outside the map is recorded and dropped, and
        // play goes on, so one bad field does not hide later problems.
        if (row < 1 || row > map_.rows || column < 1 || column > map_.columns) {
            map_.problems.push_back("a position past the map at row " + std::to_string(row) + ", column " +
                                    std::to_string(column));
            return;
        }
        char& cell = map_.screen[row - 1][column - 1];
        // The repeated write is reported but still takes effect: the screen shows the last
        // character put there.
        if (cell != kUnwritten)
            map_.problems.push_back("row " + std::to_string(row) + ", column " + std::to_string(column) +
                                    " written twice");
        cell = c;
    }
    // Takes a position counted from 0 across the rows: with 80 columns, position 85 is row 2,
    // column 6.
    void putAt(std::uint32_t position, char c) { put(position / map_.columns + 1, position % map_.columns + 1, c); }
    char shown(unsigned char byte) const { return ebcdic_ ? fromEbcdic(byte) : static_cast<char>(byte); }

    // The orders at `at` from (row, column), up to their X'00'.
    void play(std::size_t at, std::uint32_t row, std::uint32_t column) {
        for (;;) {
            const unsigned code = image_.byte(at);
            switch (code) {
                case 0: return;
                case 1:
                    // The order takes three bytes in the image but one position on the screen.
                    put(row, column++, kAttribute);
                    at += 3;
                    break;
                // The two bytes after the code give the distance from this code to the next order,
                // so the whole group is stepped over and row and column stay as they are.
                case 2: at += image_.u16(at + 1); break;
                case 3:
                    // The skipped cells stay unwritten, so another field may still fill them
                    // without being reported.
                    column += image_.byte(at + 1);
                    at += 2;
                    break;
                case 4:
                    ++row;
                    column = 1;
                    at += 1;
                    break;
                case 5: {
                    // The count covers the text only; the code and the count itself add the 2 in
                    // the step to the next order.
                    const unsigned n = image_.byte(at + 1);
                    for (unsigned i = 0; i < n; ++i) put(row, column++, shown(image_.byte(at + 2 + i)));
                    at += 2 + n;
                    break;
                }
                case 7: {
                    // One byte is stored however often it is repeated, so the order is three bytes
                    // long for any count.
                    const unsigned n = image_.byte(at + 1);
                    for (unsigned i = 0; i < n; ++i) put(row, column++, shown(image_.byte(at + 2)));
                    at += 3;
                    break;
                }
                default:
                    // The length of an unknown order is not known, so the next one cannot be
                    // found. Play stops here and keeps what was already put.
                    map_.problems.push_back("an order of code " + std::to_string(code));
                    return;
            }
        }
    }

private:
    PlayedMap& map_;
    const ImageReader& image_;
    bool ebcdic_;
};

// Stores the low byte first, growing the image if the word ends past it: X'00012345' becomes 45 23
// 01 00.
void putU32(Bytes& image, std::size_t at, std::uint32_t value) {
    if (image.size() < at + 4) image.resize(at + 4);
    for (unsigned i = 0; i < 4; ++i) image[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// The object module's segments laid one after the other in their order, their data in place and
// every fixup resolved to the segment's place plus its displacement, as a little-endian word.
Bytes imageOfObjectModule(const Bytes& file) {
    // Segment numbers count from 1, so segment n starts at bases[n - 1], and the last element is
    // where the next segment would start. Sizes of X'20' and X'10' give 0, X'20', X'30'.
    std::vector<std::uint32_t> bases{0};
    Bytes image;
    std::uint32_t ledataSegment = 0, ledataOffset = 0;
    // Reads an index of one or two bytes and moves the caller's position past it. A set high bit
    // means a second byte follows: 81 05 gives X'105', while 05 alone gives 5.
    const auto index = [&file](std::size_t& at) -> std::uint32_t {
        const unsigned first = file.at(at++);
        return (first & 0x80) != 0 ? ((first & 0x7F) << 8 | file.at(at++)) : first;
    };
    const auto u16 = [&file](std::size_t at) { return std::uint32_t{file.at(at)} | std::uint32_t{file.at(at + 1)} << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // A record is a type byte, a two-byte length and that many bytes, the last of them the
    // checksum. Types not handled below are stepped over by their length.
    for (std::size_t at = 0; at + 3 <= file.size();) {
        const unsigned type = file[at];
        const std::uint32_t length = u16(at + 1);
        std::size_t p = at + 3;
        const std::size_t end = at + 3 + length - 1;  // the checksum
        if (type == 0x98 || type == 0x99) {
            ++p;  // ACBP
            const std::uint32_t size = type == 0x98 ? u16(p) : u32(p);
            // The segments are laid end to end with no padding for alignment. A segment must be
            // defined before data or fixups name it, or bases.at throws.
            bases.push_back(bases.back() + size);
        } else if (type == 0xA0 || type == 0xA1) {
            // Segment and offset outlive this record because a following fixup counts its place
            // from the latest data record.
            ledataSegment = index(p);
            ledataOffset = type == 0xA0 ? u16(p) : u32(p);
            p += type == 0xA0 ? 2 : 4;
            const std::size_t place = bases.at(ledataSegment - 1) + ledataOffset;
            // The checksum at `end` is not data. Bytes between pieces of data that nothing fills
            // stay zero.
            if (image.size() < place + (end - p)) image.resize(place + (end - p));
            std::copy(file.begin() + static_cast<std::ptrdiff_t>(p), file.begin() + static_cast<std::ptrdiff_t>(end),
                      image.begin() + static_cast<std::ptrdiff_t>(place));
        } else if (type == 0x9C || type == 0x9D) {
            p += 1;  // locat
            const std::uint32_t recordOffset = file.at(p++);
            ++p;  // fix data
            // Called only to move past the index; its value is not needed, since the target
            // segment alone gives the base.
            if (type == 0x9D) index(p);  // the frame group
            const std::uint32_t target = index(p);
            const std::uint32_t displacement = type == 0x9C ? u16(p) : u32(p);
            // The word replaces what the data record left there and is not added to it. A target
            // segment based at X'20' with displacement 8 stores X'28'.
            putU32(image, bases.at(ledataSegment - 1) + ledataOffset + recordOffset,
                   bases.at(target - 1) + displacement);
        }
        at = end + 1;
    }
    return image;
}

// The bytes the deck's TXT cards load.
Bytes imageOfDeck(const Bytes& file) {
    Bytes image;
    // Cards are 80 bytes with no line ends between them; a shorter remainder at the end is
    // ignored.
    for (std::size_t card = 0; card + 80 <= file.size(); card += 80) {
        const unsigned char* c = file.data() + card;
        if (c[1] != 0xE3 || c[2] != 0xE7 || c[3] != 0xE3) continue;  // "TXT"
        // The load address is three bytes and the count two, both big-endian. Address 00 01 00
        // with count 00 38 fills bytes 256 to 311 of the image from the card's 17th byte on.
        const std::uint32_t offset = std::uint32_t{c[5]} << 16 | std::uint32_t{c[6]} << 8 | c[7];
        const std::uint32_t n = std::uint32_t{c[10]} << 8 | c[11];
        // Grows only when needed, so cards may come in any order; gaps between them stay zero.
        if (image.size() < offset + n) image.resize(offset + n);
        std::copy(c + 16, c + 16 + n, image.begin() + offset);
    }
    return image;
}

std::string trimRight(std::string text) {
    // For a text of blanks only, or an empty one, the search gives npos, and adding 1 wraps it to
    // 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

Bytes imageOf(const Bytes& file, ModuleForm form) {
    switch (form) {
        case ModuleForm::deck: return imageOfDeck(file);
        case ModuleForm::objectModule: return imageOfObjectModule(file);
        default: return file;
    }
}

std::vector<PlayedMap> playImage(const Bytes& bytes, bool littleEndian, bool ebcdic) {
    const ImageReader image(bytes, littleEndian);
    std::vector<PlayedMap> maps;
    // The word at offset 12 locates the directory: a count, then from its fifth byte on one
    // 24-byte entry per map.
    const std::uint32_t directory = image.u32(12);
    const std::uint32_t entries = image.u16(directory);
    for (std::uint32_t j = 0; j < entries; ++j) {
        const std::uint32_t entry = directory + 4 + 24 * j;
        PlayedMap map;
        for (unsigned i = 0; i < 8; ++i) {
            const unsigned char c = static_cast<unsigned char>(image.byte(entry + i));
            map.name += ebcdic ? fromEbcdic(c) : static_cast<char>(c);
        }
        map.name = trimRight(map.name);
        map.deviceColumns = image.u16(entry + 10);
        const std::uint32_t trailer = image.u32(entry + 12);
        // The trailer is addressed from the start of the image, but the offsets it and the field
        // descriptors hold count from this block.
        const std::uint32_t block = image.u32(entry + 16);
        map.rows = image.u16(trailer + 6);
        map.columns = image.u16(trailer + 8);
        // Must come before any play, since put writes into cells that already exist.
        map.screen.assign(map.rows, std::string(map.columns, kUnwritten));
        Player player(map, image, ebcdic);
        // An offset of 0 means that there are no such orders; the descriptors below use the same
        // convention.
        if (const std::uint32_t leading = image.u16(trailer + 42); leading != 0) player.play(block + leading, 1, 1);
        const std::uint32_t table = block + image.u16(trailer + 10);
        const std::uint32_t size = map.rows * map.columns;
        for (std::uint32_t i = 0, n = image.u16(table); i < n; ++i) {
            const std::uint32_t at = table + 4 + 14 * i;
            // The data start one position after the attribute byte, counted on the device.
            const std::uint32_t onDevice = (image.u16(at) + 1) & 0xFFFF;
            // The device may be wider than the map, so row and column are taken by the device's
            // width and recombined by the map's. With 80 device columns and 40 map columns, a
            // stored 164 gives 165, row 2 and column 5 from 0, and so map position 85. A stored
            // X'FFFF' wraps to 0, the first position.
            const std::uint32_t data = onDevice / map.deviceColumns * map.columns + onDevice % map.deviceColumns;
            const std::uint32_t length = image.u16(at + 8);
            // Data from the device's first position have their attribute in its last: the map's
            // last where the map fills its device, the one place a map may hold it.
            player.putAt(data > 0 ? data - 1 : size - 1, kAttribute);
            // Data running past the map's end continue at its start: on 24 by 80, four positions
            // from 1918 are 1918, 1919, 0 and 1.
            for (std::uint32_t k = 0; k < length; ++k) player.putAt((data + k) % size, kData);
            if (const std::uint32_t orders = image.u16(at + 10); orders != 0) {
                // The row comes from the last data position, not the one after it, so data ending
                // in the last column leave the orders on that row, one column past its end, and a
                // new line order then moves down just one row. With 40 columns, data 85 and length
                // 5 start the orders at row 3, column 11; with length 0 they start at the data
                // position itself, column 6.
                const std::uint32_t last = data + (length ? length - 1 : 0);
                player.play(block + orders, last / map.columns + 1, last % map.columns + (length ? 2 : 1));
            }
        }
        // Only now, with the fields played, can unwritten cells lose their mark; doing it earlier
        // would make later writes look like repeats.
        for (std::string& row : map.screen) std::replace(row.begin(), row.end(), kUnwritten, ' ');
        maps.push_back(std::move(map));
    }
    return maps;
}

std::vector<PlayedMap> playModule(const Bytes& file, ModuleForm form) {
    // Byte order and code page go together: an object module is little-endian and its text is
    // taken as it stands, the other forms are big-endian in code page 037.
    return playImage(imageOf(file, form), form == ModuleForm::objectModule, form != ModuleForm::objectModule);
}

namespace {

// One data description entry of a record: its level, its name and the rest of its lines.
struct Entry {
    int level = 0;
    std::string name;
    // Whatever follows the name, with continuation lines joined by line ends, so that clauses can
    // be searched across lines.
    std::string rest;
};

// The entries of the lines, each begun by a line whose code area starts with a level number.
std::vector<Entry> entriesOf(const std::vector<std::string>& lines) {
    // A full stop right after the name stays part of it: "01 QYZLAYOUT-M." gives the name
    // "QYZLAYOUT-M." and an empty rest. The searches in readPrintLayout rely on this.
    static const std::regex start(R"(^\s*(\d\d)\s+([^\s.]+\.?)(.*)$)");
    std::vector<Entry> entries;
    for (const std::string& full : lines) {
        // Columns 1 to 7 and those after 72 are outside the code area; a sequence number left in
        // would be taken for a level or for part of a value.
        std::string line = full.size() > 72 ? full.substr(0, 72) : full;
        if (line.size() > 7) line = std::string(7, ' ') + line.substr(7);
        std::smatch match;
        const std::string code = line.size() > 7 ? line.substr(7) : std::string();
        const std::size_t first = code.find_first_not_of(' ');
        const bool literal = first != std::string::npos && (code[first] == '"' || code.compare(first, 2, "G\"") == 0 ||
                                                            code.compare(first, 2, "X\"") == 0);
        if (!literal && std::regex_match(code, match, start)) {
            entries.push_back(Entry{std::stoi(match[1]), match[2], match[3]});
        } else if (!entries.empty()) {
            // A line that begins no entry belongs to the one before; lines ahead of the first
            // entry are dropped.
            entries.back().rest += "\n" + code;
        }
    }
    return entries;
}

// Returns the text between the first and the last quote, so a prefix such as G or X is left out.
// Without a pair of quotes the result is empty, the same as for an empty literal.
std::string valueLiteral(const std::string& rest) {
    const std::size_t open = rest.find('"');
    const std::size_t close = rest.rfind('"');
    if (open == std::string::npos || close <= open) return {};
    std::string text = rest.substr(open + 1, close - open - 1);
    // A doubled quote stands for one. The search resumes after the quote that is kept, so four in
    // a row become two, not one.
    for (std::size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
    return text;
}

// Returns the count of a picture of that kind, or -1 when the entry has none written with a count
// in parentheses or has one of the other kind. Callers test the sign, so 0 remains a count.
int pictureCount(const std::string& rest, char kind) {
    static const std::regex picture(R"(PIC ([XG])\((\d+)\))");
    std::smatch match;
    if (!std::regex_search(rest, match, picture) || match[1].str()[0] != kind) return -1;
    return std::stoi(match[2]);
}

// An entry whose value does not fill its picture: the line would print more or fewer positions
// than its length fields count.
[[noreturn]] void wrongValue(const Entry& entry, const std::string& what) {
    throw std::runtime_error("the entry " + entry.name + entry.rest + " holds " + what);
}

// What the entry prints: its positions as the reader shows them; empty for an entry that holds
// no positions of its own. A double-byte literal prints its characters, two positions each,
// between the shift-out and shift-in of the fillers around it (on the host its own shift bytes
// stand in the literal only, RXMDS writes none there).
std::string printed(const Entry& entry) {
    const std::string& rest = entry.rest;
    // Tested before the pictures: such an entry has no quoted literal and would otherwise fail the
    // length check below.
    if (rest.find("VALUE HIGH-VALUES") != std::string::npos) return {};
    if (const int g = pictureCount(rest, 'G'); g >= 0) {
        std::string bytes = valueLiteral(rest);
        // One enclosing pair of shift bytes is taken off before counting: G(3) needs 6 bytes, or 8
        // with the pair. Shift bytes left inside the text are an error.
        if (bytes.size() >= 2 && bytes.front() == 0x0E && bytes.back() == 0x0F) bytes = bytes.substr(1, bytes.size() - 2);
        if (bytes.size() != 2 * static_cast<std::size_t>(g) ||
            std::any_of(bytes.begin(), bytes.end(), [](char c) { return c == 0x0E || c == 0x0F; }))
            wrongValue(entry, std::to_string(bytes.size()) + " bytes of double-byte text");
        return bytes;
    }
    const int x = pictureCount(rest, 'X');
    // A group has no picture of its own; its positions come from the entries below it.
    if (x < 0) return {};
    if (rest.find("VALUE SPACES") != std::string::npos) return std::string(static_cast<std::size_t>(x), ' ');
    if (rest.find("X\"0E\"") != std::string::npos) return "<";
    if (rest.find("X\"0F\"") != std::string::npos) return ">";
    // A set-attribute order (X'28', its type and value) takes no position; the blank after it
    // stands in the field's attribute position.
    if (const std::size_t at = rest.find("X\"28C2"); at != std::string::npos) {
        // Counts the hex digits after the opening X and quote, two to a byte. Eight digits under
        // X(4) are the order and its blank, shown as one '@'; six under X(3) are the order alone
        // and print nothing.
        const std::size_t digits = rest.find('"', at + 2) - (at + 2);
        if (digits != 2 * static_cast<std::size_t>(x) || (x != 3 && x != 4))
            wrongValue(entry, "a control of " + std::to_string(digits / 2) + " bytes");
        return x == 4 ? std::string(1, kAttribute) : std::string();
    }
    if (rest.find("VALUE") != std::string::npos) {
        const std::string text = valueLiteral(rest);
        if (text.size() != static_cast<std::size_t>(x)) wrongValue(entry, std::to_string(text.size()) + " bytes");
        return text;
    }
    // A picture with no value is filled at run time, so it shows as variable data.
    return std::string(static_cast<std::size_t>(x), kData);
}

// The positions of a run of entries: redefinitions and condition names hold none.
std::string printedRun(const std::vector<Entry>& entries, std::size_t from, std::size_t to) {
    std::string row;
    // The level of the redefinition being skipped, 0 when there is none. Deeper entries go with
    // it, and the first at its level or above ends it: after a level 10 REDEFINES, a 15 is skipped
    // and the next 10 prints.
    int redefined = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Entry& entry = entries[i];
        if (redefined != 0 && entry.level > redefined) continue;
        redefined = 0;
        if (entry.level == 88) continue;
        if (entry.rest.find("REDEFINES") != std::string::npos) {
            redefined = entry.level;
            continue;
        }
        row += printed(entry);
    }
    return row;
}

int advanceOf(char cc) {
    switch (cc) {
        case '0': return 2;
        case '-': return 3;
        case '+': return 0;
        default: return 1;
    }
}

}  // namespace

// Works in two passes over the map's layout record: the first gathers the text of rows built from
// parts, the second follows the line records down the page and places each row. Throws
// std::runtime_error when the program has no layout for the map.
Screen readPrintLayout(const std::vector<std::string>& programLines, const std::string& mapName) {
    const std::vector<Entry> entries = entriesOf(programLines);
    const std::string layout = "QYZLAYOUT-" + mapName + ".";
    auto begin = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.level == 1 && e.name == layout; });
    if (begin == entries.end()) throw std::runtime_error("no layout record " + layout);
    const auto first = static_cast<std::size_t>(begin - entries.begin()) + 1;
    std::size_t last = first;
    while (last < entries.size() && entries[last].level != 1) ++last;

    // The part groups of the rows with mixed variables, by row.
    std::map<int, std::string> mixed;
    const std::regex partGroup("QYZ-" + mapName + R"(-(\d+)-PART-\d+\.?)");
    const std::regex lineRecord("QYZ(LINE|OUTL)-" + mapName + R"(-(\d+)\.)");
    for (std::size_t i = first; i < last; ++i) {
        std::smatch match;
        if (entries[i].level != 5 || !std::regex_match(entries[i].name, match, partGroup)) continue;
        const int row = std::stoi(match[1]);
        // A part with a picture of its own adds (n - 1) / 2 variable positions: X(21) adds ten
        // '#'.
        if (const int n = pictureCount(entries[i].rest, 'X'); n > 0) {
            mixed[row] += std::string(static_cast<std::size_t>((n - 1) / 2), kData);
            continue;
        }
        std::size_t end = i + 1;
        while (end < last && entries[end].level > 5) ++end;
        // Parts are appended in the order they are declared, which must therefore be their order
        // across the row.
        mixed[row] += printedRun(entries, i + 1, end);
    }

    Screen page;
    int row = 0;
    for (std::size_t i = first; i < last; ++i) {
        std::smatch match;
        if (entries[i].level != 5 || !std::regex_match(entries[i].name, match, lineRecord)) continue;
        std::size_t end = i + 1;
        while (end < last && entries[end].level > 5) ++end;
        // The distance, the length and the carriage control, then the row's data.
        std::size_t data = i + 1;
        // Counts only entries with a picture, so a group between them does not shift the count.
        // The loop leaves `data` just past the third, where the row's own positions begin.
        int elementary = 0;
        char cc = ' ';
        for (; data < end && elementary < 3; ++data) {
            if (entries[data].rest.find("PIC") == std::string::npos) continue;
            if (++elementary == 3) cc = valueLiteral(entries[data].rest).empty() ? ' ' : valueLiteral(entries[data].rest)[0];
        }
        // Counted before outline records are passed over, since they move the page too. Row starts
        // at 0, so a first record with ' ' lands on row 1; one with '0' lands on row 2 and leaves
        // row 1 empty.
        row += advanceOf(cc);
        if (match[1] == "OUTL") continue;
        if (page.size() < static_cast<std::size_t>(row)) page.resize(static_cast<std::size_t>(row));
        const bool isMixed = std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(i),
                                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                                         [](const Entry& e) { return e.name.find("-REST") != std::string::npos; });
        // The gathered parts are found by the number in the record's name, whereas the place on
        // the page comes from the carriage controls; the two numbers need not agree.
        page[static_cast<std::size_t>(row - 1)] = trimRight(isMixed ? mixed[std::stoi(match[2])] : printedRun(entries, data, end));
    }
    return page;
}

Screen trimmed(Screen screen) {
    // The screen was passed by value, so the caller's copy keeps its blanks.
    for (std::string& row : screen) row = trimRight(row);
    return screen;
}

}  // namespace map_layout
