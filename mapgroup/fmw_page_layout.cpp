// The FMW source's layout of a map's page. A constant becomes pieces that each fit one DFLD
// literal: a piece ends at the end of a row (print maps, and maps narrower than the device the
// pieces follow, where the next row of the map is not the next row of the device), at the map's
// last position, or at 250 characters; double-byte text stays well formed at every cut. A text
// that runs past the map's last position goes on at its first one, where the page holds it.
#include "mapgroup/fmw_page_layout.h"

#include <algorithm>
#include <string>

#include "model/map_fields.h"
#include "platform/characters.h"
#include "services/environment.h"
#include "services/sosi.h"

namespace {
constexpr std::uint32_t kLongestLiteral = 250;

// The text's bytes by position; a position past either end reads as 0 and takes no byte.
class TextBytes {
public:
    explicit TextBytes(AString& text) : text_(text) {}
    char at(std::uint32_t position) const {
        return position >= 1 && position <= text_.length() ? text_[position] : '\0';
    }
    void set(std::uint32_t position, char c) {
        if (position >= 1 && position <= text_.length()) text_[position] = c;
    }
    AString::CharType type(std::uint32_t position) const {
        return position >= 1 && position <= text_.length() ? text_.charType(position) : AString::SBCS;
    }
    // Blanks at `from` and `from` + 1; then `from` + 1 opens the double-byte text that goes on,
    // unless the text closes at `from` + 2, which then becomes a blank as well.
    void reopenAt(std::uint32_t from) {
        set(from, ' ');
        set(from + 1, ' ');
        if (at(from + 2) == kShiftIn)
            set(from + 2, ' ');
        else
            set(from + 1, kShiftOut);
    }

private:
    AString& text_;
};

// Gives the text the shift codes a cut after `cutAfter` needs, so that both sides stay well
// formed; true when the cut falls within a double-byte character or between a run's shift-out
// and its characters, where the mending gives up characters of the run. A cut just before a
// run's shift-out leaves the run whole to the next piece.
bool mendCut(AString& text, std::uint32_t cutAfter) {
    TextBytes bytes(text);
    const AString::CharType type = bytes.type(cutAfter);
    // The cut side closes its double-byte text at `last`, or drops an opening shift-out there.
    auto close = [&bytes](std::uint32_t last) {
        bytes.set(last, ' ');
        bytes.set(last + 1, ' ');
        if (bytes.at(last - 1) == kShiftOut)
            bytes.set(last - 1, ' ');
        else
            bytes.set(last, kShiftIn);
    };
    // The next side opens its double-byte text again at `first`, or only loses a closing shift-in.
    auto open = [&bytes](std::uint32_t first) {
        if (bytes.at(first) == kShiftIn)
            bytes.set(first, ' ');
        else
            bytes.reopenAt(first);
    };
    if (type == AString::DBCS1st) {
        close(cutAfter);
        open(cutAfter + 2);
        return true;
    }
    if (type == AString::DBCS2nd) {
        close(cutAfter - 1);
        open(cutAfter + 1);
        return true;
    }
    if (bytes.at(cutAfter) == kShiftOut) {
        bytes.set(cutAfter, ' ');
        bytes.reopenAt(cutAfter + 1);
        return true;
    }
    return false;
}

// Gives a text its shift codes and cuts it at the field's length, since whatever the codes push
// past the field would overwrite the positions after it (the next field's attribute among them).
// A double-byte character that the cut would split is dropped and its run closed before it, so
// the text keeps no half character and no unpaired shift code; the host would show either as its
// substitute character. The reader accepts only texts whose shift codes fit the field, so in
// practice only blanks are cut here.
AString withShiftCodes(const AString& text, std::uint32_t fieldLength) {
    AString shifted = insertSOSI(text);
    if (shifted.length() <= fieldLength) return shifted;
    mendCut(shifted, fieldLength);
    return shifted.plainSubString(1, fieldLength);
}

// The text a constant's pieces take, from `offset` positions after the field's first: its
// field's text with the shift codes of its runs (the host code page gives every double-byte run
// of a literal its shift codes, so a text with double-byte characters takes them whether or not
// its field is mixed); for a double-byte field, its whole characters (on a print page within the
// two positions its shift codes take), since a double-byte literal holds double-byte characters
// only: on a terminal, a byte that an odd textPosition leaves before them stands outside it, as
// one that an odd length leaves after them.
struct PiecesText {
    AString text;
    std::uint32_t offset = 0;
    std::string beyond;  // the definition's text past the field's length, which no piece takes
};

PiecesText piecesText(const MapShape& map, const FieldShape& field) {
    const std::uint32_t b = field.length;
    const AString whole = mapFieldText(b, field.dbcs, AString(field.text), field.textPosition);
    const AString own = whole.plainSubString(1, b);
    const std::string beyond = whole.length() > b ? whole.str().substr(b) : std::string();
    if (!field.dbcs) return {b != 0 && own.includesDBCS() ? withShiftCodes(own, b) : own, 0, beyond};
    if (map.print) {
        const std::size_t characters = platform::wholeCharactersWithin(own.str(), b > 2 ? b - 2 : 0);
        return {own.plainSubString(1, static_cast<unsigned>(characters)), 0, beyond};
    }
    AString text = own;
    std::uint32_t offset = 0;
    if (text.includesDBCS()) {
        if (text.charType(1) == AString::SBCS && text[1] == ' ') {
            text.remove(1, 1);
            offset = 1;
        }
        if (text.charType(text.length()) == AString::SBCS && text[text.length()] == ' ') text.remove(text.length(), 1);
    }
    return {text, offset, beyond};
}

// Where a cut forced by the literal limit gives up a character: the last blank within the
// limit, else the last single-byte character that is no shift code; 0 when there is none.
std::uint32_t givenUpPosition(const AString& text) {
    const std::uint32_t last = std::min(kLongestLiteral, text.length());
    for (std::uint32_t k = last; k >= 1; --k)
        if (text[k] == ' ') return k;
    for (std::uint32_t k = last; k >= 1; --k)
        if (text.charType(k) == AString::SBCS && text[k] != kShiftOut && text[k] != kShiftIn) return k;
    return 0;
}

// The device whose width the pieces of a terminal map follow: the first as wide as the map,
// else the last; null without devices.
const DeviceShape* referenceDevice(const MapShape& map) {
    for (const DeviceShape& device : map.devices)
        if (device.cols == map.cols) return &device;
    return map.devices.empty() ? nullptr : &map.devices.back();
}

// Whether a piece may stand at the map's first position: its attribute is the device position
// before it, which must not be one of the map's own. Before a map standing at the device's first
// position (a floating map does) lies the device's last one, which the map holds when it covers
// the device. A printer has no attribute positions.
bool holdsTextAtFirstPosition(const MapShape& map, const DeviceShape* reference) {
    if (map.print || reference == nullptr) return true;
    const bool atDeviceStart = map.startRow == 0 || (map.startRow == 1 && map.startCol <= 1);
    return !atDeviceStart || map.rows < reference->rows || map.cols < reference->cols;
}

unsigned char outlineOf(const FieldShape& field) {
    return static_cast<unsigned char>((field.outlineLeft ? kOutlineLeft : 0) | (field.outlineOver ? kOutlineOver : 0) |
                                      (field.outlineRight ? kOutlineRight : 0) |
                                      (field.outlineUnder ? kOutlineUnder : 0));
}

std::uint32_t attributePosition(const MapShape& map, const FieldShape& field) {
    return (std::max(field.row, 1u) - 1) * map.cols + std::max(field.column, 1u) - 1;
}

// The cells of bytes from a linear position of the map on: the map's rows where the page goes
// on in the map's next row, else one row, whatever passes the map's last column standing right
// of it.
void addCells(FieldCells& cells, const MapShape& map, std::uint32_t position, const std::string& bytes,
              bool wrapsRows, bool attribute = false) {
    std::uint32_t row = position / map.cols + 1, column = position % map.cols + 1;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = wrapsRows ? std::min<std::size_t>(bytes.size() - done, map.cols - column + 1)
                                        : bytes.size() - done;
        cells.runs.push_back(CellRun{row, column, bytes.substr(done, n), attribute});
        done += n;
        ++row;
        column = 1;
    }
}

// Whether a row's end falls within a double-byte character of a literal's bytes, or within a run
// of them from its shift-out through its shift-in, somewhere after its first byte: the row the
// end closes, counted from the literal's 0-based map position, else 0. A literal that goes on in
// the map's next row keeps its bytes as it writes them, a blank before a run too, so the row's end
// is counted where those bytes put it.
std::uint32_t rowEndWithinRun(const MapShape& map, std::uint32_t position, const AString& literal) {
    bool inRun = false;
    for (std::uint32_t k = 1; k <= literal.length(); ++k) {
        const bool joined = inRun || literal.charType(k) == AString::DBCS2nd;
        if (k > 1 && joined && (position + k - 1) % map.cols == 0) return (position + k - 2) / map.cols + 1;
        if (literal[k] == kShiftOut) inRun = true;
        if (literal[k] == kShiftIn) inRun = false;
    }
    return 0;
}

// A character a cut gives up to the next piece's attribute: a blank still shows there, any other
// character is lost.
void addGivenUp(FieldCells& cells, const MapShape& map, std::uint32_t position, char c) {
    addCells(cells, map, position, std::string(1, c), false, c != ' ');
}

// The trailing blanks of a field's text are not needed in any place: the writer leaves them out
// of a plain literal (one of a field neither outlined nor highlighted nor double-byte, on a map
// without outlined pieces).
std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool writesTrailingBlanks(const FieldShape& field, bool mapOutlined) {
    return field.hasOutline() || field.highlighted || mapOutlined || field.dbcs;
}

void dropTrailingBlanks(FieldCells& cells) {
    while (!cells.runs.empty()) {
        CellRun& last = cells.runs.back();
        if (last.attribute) return;
        last.bytes = withoutTrailingBlanks(last.bytes);
        if (!last.bytes.empty()) return;
        cells.runs.pop_back();
    }
}

// Whether a DFLD that goes on past the map's last column goes on in the map's next row on every
// device of the map: not on a print page, nor on a device wider than the map, where it stands
// right of the map.
bool wrapsOnEveryDevice(const MapShape& map) {
    if (map.print || map.devices.empty()) return false;
    return std::none_of(map.devices.begin(), map.devices.end(),
                        [&map](const DeviceShape& device) { return device.cols > map.cols; });
}

// A variable's DFLD: its attribute, and its data from the position after it, along the row of
// the device that the map's row stands on.
FieldCells variableCells(const MapShape& map, const FieldShape& field, bool wrapsRows) {
    FieldCells cells;
    const std::uint32_t area = map.cols * map.rows;
    const std::uint32_t attribute = attributePosition(map, field);
    addCells(cells, map, attribute, " ", false, true);
    cells.holds = std::string(field.length, ' ');
    addCells(cells, map, (attribute + 1) % area, cells.holds, wrapsRows);
    return cells;
}

class PageLayout {
public:
    explicit PageLayout(const MapShape& map)
        : map_(map), area_(map.cols * map.rows), reference_(referenceDevice(map)),
          byLine_(map.print || reference_ == nullptr || reference_->cols != map.cols),
          wrapsRows_(!byLine_ && wrapsOnEveryDevice(map)),
          firstPositionHolds_(holdsTextAtFirstPosition(map, reference_)) {
        page_.cells.resize(map.fields.size());
    }

    FmwPageLayout lay() {
        if (area_ == 0) return page_;
        for (std::size_t i = 0; i < map_.fields.size(); ++i)
            if (map_.fields[i].variable) page_.cells[i] = variableCells(map_, map_.fields[i], wrapsRows_);
        // The constants in position order, those at one position in the map's order.
        std::vector<std::size_t> constants;
        for (std::size_t i = 0; i < map_.fields.size(); ++i)
            if (!map_.fields[i].variable) constants.push_back(i);
        std::stable_sort(constants.begin(), constants.end(), [this](std::size_t a, std::size_t b) {
            return attributePosition(map_, map_.fields[a]) < attributePosition(map_, map_.fields[b]);
        });
        for (const std::size_t i : constants) layConstant(i);
        // The writer keeps a literal's trailing blanks where the field is adorned or double-byte,
        // or where a piece of the map is outlined; they then take their cells like its text.
        const bool outlined = std::any_of(page_.pieces.begin(), page_.pieces.end(),
                                          [](const FmwLaidPiece& piece) { return piece.outline != 0; });
        for (const std::size_t i : constants) {
            FieldCells& cells = page_.cells[i];
            if (writesTrailingBlanks(map_.fields[i], outlined) && !withoutTrailingBlanks(cells.holds).empty()) continue;
            cells.holds = withoutTrailingBlanks(cells.holds);
            dropTrailingBlanks(cells);
        }
        return page_;
    }

private:
    void layConstant(std::size_t index) {
        const FieldShape& field = map_.fields[index];
        FieldCells& cells = page_.cells[index];
        const std::uint32_t b = field.length;
        const std::uint32_t p = attributePosition(map_, field);
        if (p >= area_) return;
        const PiecesText laid = piecesText(map_, field);
        AString text = laid.text;
        // A print page's double-byte literal takes a position for each of its shift codes.
        const bool shiftCodesAround = map_.print && field.dbcs && !text.empty();
        const auto shown = [shiftCodesAround](const AString& piece) {
            return shiftCodesAround ? kShiftOut + piece.str() + kShiftIn : piece.str();
        };
        cells.holds = shown(text) + withoutTrailingBlanks(laid.beyond);
        addCells(cells, map_, p, " ", false, true);
        std::uint32_t start = p + 1 + laid.offset;  // the position of the text's next character
        bool first = true;
        while (!text.empty()) {
            // Past the map's last position (a double-byte text after the blank an odd textPosition
            // leaves there too) the text goes on at the map's first.
            if (start > area_ || (start == area_ && firstPositionHolds_)) {
                start -= area_;
            } else if (start == area_ && !wrapToFirstPosition(text, start, cells)) {
                break;
            }
            const std::uint32_t row = start / map_.cols + 1, column = start % map_.cols + 1;
            const std::uint32_t room = byLine_ ? map_.cols - column + 1 : area_ - start;
            std::uint32_t v = std::min(room, kLongestLiteral);
            std::uint32_t givenUp = 0;
            if (text.length() > v) {
                const std::uint32_t k = room > kLongestLiteral ? givenUpPosition(text) : 0;
                if (k != 0) {
                    v = k - 1;
                    givenUp = 1;
                } else {
                    noteCut(cells, mendCut(text, v), row);
                    if (room > kLongestLiteral) givenUp = 1;
                }
            } else {
                v = text.length();
            }
            unsigned char outline = outlineOf(field);
            const bool more = text.length() > v + givenUp;
            if (v != b) {
                if (first)
                    outline &= static_cast<unsigned char>(~kOutlineRight);
                else if (more)
                    outline &= static_cast<unsigned char>(~(kOutlineLeft | kOutlineRight));
                else
                    outline &= static_cast<unsigned char>(~kOutlineLeft);
            }
            const AString piece = text.plainSubString(1, v);
            insertByPosition(FmwLaidPiece{index, piece, row, column, v, outline});
            addCells(cells, map_, start, shown(piece), wrapsRows_);
            // A piece that goes on in the map's next row must not do so within a double-byte run.
            if (wrapsRows_)
                if (const std::uint32_t endedRow = rowEndWithinRun(map_, start, piece)) noteCut(cells, true, endedRow);
            if (givenUp != 0 && v < text.length()) addGivenUp(cells, map_, start + v, text[v + 1]);
            text = v + givenUp < text.length() ? text.subString(v + givenUp + 1) : AString();
            start += v + givenUp;
            first = false;
        }
    }

    // The text has reached the map's last position, and the page cannot hold a piece at its
    // first one: the first position becomes the attribute of the rest instead and its character
    // is given up (with the second byte of a double-byte character it began); false when nothing
    // is left.
    bool wrapToFirstPosition(AString& text, std::uint32_t& start, FieldCells& cells) {
        addGivenUp(cells, map_, 0, text[1]);
        text.remove(1, 1);
        start = 1;
        TextBytes bytes(text);
        if (bytes.type(1) == AString::DBCS1st) {
            noteCut(cells, true, 1);
            bytes.reopenAt(1);
        } else if (bytes.type(1) == AString::DBCS2nd) {
            noteCut(cells, true, 1);
            text.remove(1, 1);
            bytes.set(1, bytes.at(1) == kShiftIn ? ' ' : kShiftOut);
            start = 2;
        }
        return !text.empty();
    }

    void noteCut(FieldCells& cells, bool cutsCharacter, std::uint32_t row) const {
        if (!cutsCharacter || cells.cutsCharacter) return;
        cells.cutsCharacter = true;
        cells.cutAt = CellRun{row, map_.cols, std::string(), false};
    }

    void insertByPosition(FmwLaidPiece piece) {
        auto later = std::find_if(page_.pieces.begin(), page_.pieces.end(), [&piece](const FmwLaidPiece& p) {
            return p.row > piece.row || (p.row == piece.row && p.column > piece.column);
        });
        page_.pieces.insert(later, std::move(piece));
    }

    const MapShape& map_;
    const std::uint32_t area_;
    const DeviceShape* reference_;
    const bool byLine_;
    // The cells of a piece across rows go on in the map's next row (on a device wider than the map
    // they stand right of it, which the reader refuses).
    const bool wrapsRows_;
    const bool firstPositionHolds_;
    FmwPageLayout page_;
};
}  // namespace

FmwPageLayout layFmwPage(const MapShape& map) { return PageLayout(map).lay(); }

std::vector<FieldCells> fmwFieldCells(const MapShape& map) { return layFmwPage(map).cells; }
