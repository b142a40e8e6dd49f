// The maps of a group as the FMW source writes them: each map's two-letter code, its place on
// the device, its cursor, and its constant fields cut into pieces that each fit one DFLD
// literal, with two pieces of blank text set aside for the hidden fields that carry the map's
// identity from the output message to the input message.
#include <algorithm>
#include <cctype>

#include "formatmodule/map_orders.h"
#include "mapgroup/fmw_source.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sosi.h"

namespace {
constexpr int kNoRoomForHiddenFields = 15;
constexpr std::uint32_t kLongestLiteral = 250;
constexpr unsigned char kOutlineLeft = 8;
constexpr unsigned char kOutlineRight = 2;
constexpr unsigned char kHighlightDefault = 4;
constexpr unsigned char kProtected = 1;
constexpr unsigned char kUnprotected = 2;
constexpr unsigned char kDark = 2;
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint32_t kLetterCount = 26;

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

// The shift codes a cut after a given position needs, so that both sides stay well formed.
void mendCut(AString& text, std::uint32_t cutAfter) {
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
    } else if (type == AString::DBCS2nd) {
        close(cutAfter - 1);
        open(cutAfter + 1);
    } else if (bytes.at(cutAfter) == kShiftOut) {
        bytes.set(cutAfter, ' ');
        bytes.reopenAt(cutAfter + 1);
    } else if (bytes.at(cutAfter + 1) == kShiftOut) {
        bytes.set(cutAfter + 1, ' ');
        bytes.reopenAt(cutAfter + 2);
    }
}

// Gives a mixed field's text its shift codes and cuts it at the field's length, since whatever
// the codes push past the field would overwrite the positions after it (the next field's
// attribute among them). A double-byte character that the cut would split is dropped and its run
// closed before it, the same mending mendCut does, so the text keeps no half character and no
// unpaired shift code; the host would show either as its substitute character. The reader accepts
// only texts whose shift codes fit the field, so in practice only blanks are cut here.
void addShiftCodes(AString& text, std::uint32_t fieldLength) {
    text = insertSOSI(text);
    if (text.length() <= fieldLength) return;
    mendCut(text, fieldLength);
    text = text.plainSubString(1, fieldLength);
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

void insertByPosition(FmwPieces& pieces, FmwPiece piece) {
    auto later = std::find_if(pieces.begin(), pieces.end(), [&piece](const FmwPiece& p) {
        return p.row > piece.row || (p.row == piece.row && p.column > piece.column);
    });
    pieces.insert(later, std::move(piece));
}

// The device whose width the pieces of a terminal map follow: the first as wide as the map,
// else the last; null for a map without devices.
const Gex_Device* referenceDevice(const Gex_Map& map) {
    const Gex_Device* last = nullptr;
    for (const Gex_Device* device : objects<Gex_Device>(map.devices)) {
        if (device->deviceCols() == map.sizeCols) return device;
        last = device;
    }
    return last;
}

void advance(const Gex_Map& map, std::uint32_t& row, std::uint32_t& column, std::uint32_t n) {
    if (n != 0) advanceRowCol(row, column, n, map);
}

bool hasBlankRun(const FmwPiece& piece, std::uint32_t length, std::uint32_t& at) {
    at = piece.text.indexOf(AString(std::string(length, ' ')));
    return at != 0;
}

// A piece free for a hidden field of `length` positions: not adorned, and either exactly that
// many blanks, or holding a run of blanks two longer (an attribute position on either side).
FmwPieces::iterator findHiddenRoom(FmwMap& map, std::uint32_t length, const FmwPiece* besides) {
    for (auto slot = map.pieces.begin(); slot != map.pieces.end(); ++slot) {
        if (&*slot == besides || isAdornedField(*slot->field)) continue;
        std::uint32_t at = 0;
        if (slot->length == length && slot->text == AString(std::string(length, ' '))) return slot;
        if (hasBlankRun(*slot, length + 2, at)) return splitFmwPiece(map, slot, at, length);
    }
    return map.pieces.end();
}

const Gex_MapField* cursorField(const Gex_Map& map) {
    for (const Gex_MapField* field : objects<Gex_MapField>(map.fields))
        if (field->hasCursor) return field;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (occurrence->protection == kUnprotected) return occurrence;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (occurrence->variable->isNamed()) return occurrence;
    return nullptr;
}

AString threeDigits(std::uint32_t n) { return AString(n).rightJustify(3, '0'); }
}  // namespace

bool isAdornedField(const Gex_MapField& field) { return field.outline != 0 || field.highlight != kHighlightDefault; }

FmwMap::FmwMap(const Gex_Map& map, const Gex_MapGroup& group, const AString& code) : map(map), code(code) {
    if (!map.isPrintMap && map.devices.count == 0)
        internalError(fmwUnit, __LINE__, "Terminal map " + map.gexName() + " of map group " + group.name() +
                                             " has no device");
    buildFmwPieces(map, pieces);
    if (!map.isFloatMap) {
        column = map.startPosCol;
        row = map.isPrintMap ? 1 : map.startPosRow;
    }
    if (!map.isPrintMap) {
        if (const Gex_MapField* field = cursorField(map)) {
            cursorRow = field->row;
            cursorColumn = field->column;
        }
        cursorRow += row - 1;
        cursorColumn += column - 1;

        auto name = std::find_if(pieces.begin(), pieces.end(), [](const FmwPiece& p) {
            return p.length == 8 && p.field->protection == kProtected && p.field->intensity == kDark;
        });
        if (name == pieces.end()) name = findHiddenRoom(*this, 8, nullptr);
        if (name != pieces.end()) namePiece = &*name;
        auto oneChar = findHiddenRoom(*this, 1, namePiece);
        if (oneChar != pieces.end()) oneCharPiece = &*oneChar;
        // A map without fields offers no blank text either; its device page and its messages would
        // still refer to both hidden fields, so it is refused the same way.
        if (!namePiece || !oneCharPiece)
            reportSevere(fmwUnit, __LINE__, kNoRoomForHiddenFields,
                         {map.gexName(), group.name(), objectOf<Gex_Device>(map.devices.first)->deviceName()});
    }
    for (const FmwPiece& piece : pieces) {
        if (piece.outline != 0) hasOutlinedPiece = true;
        if (!AString(piece.text).strip().empty()) hasText = true;
    }
}

AString FmwMap::label(std::uint32_t relativeRow, std::uint32_t relativeColumn) const {
    return code + threeDigits(relativeRow + row - 1) + threeDigits(relativeColumn + column - 1);
}

FmwPieces::iterator splitFmwPiece(FmwMap& map, FmwPieces::iterator slot, std::uint32_t at, std::uint32_t length) {
    if (slot->length == length) return slot;
    if (at != 1)
        map.pieces.insert(slot, FmwPiece{slot->field, slot->text.plainSubString(1, at - 1), slot->row,
                                          slot->column, at - 1, slot->outline});
    std::uint32_t row = slot->row, column = slot->column;
    advance(map.map, row, column, at == 1 ? 0 : at);
    const std::int64_t rest = static_cast<std::int64_t>(slot->length) - at - length - 1;
    if (rest > 0) {
        auto field = map.pieces.insert(
            slot, FmwPiece{slot->field, AString(std::string(length, ' ')), row, column, length, slot->outline});
        slot->text = slot->text.subString(at + length + 2);
        advance(map.map, slot->row, slot->column, at + length + 1);
        slot->length = static_cast<std::uint32_t>(rest);
        return field;
    }
    slot->text = AString(std::string(slot->length - at, ' '));
    advance(map.map, slot->row, slot->column, at);
    slot->length -= at;
    return slot;
}

void buildFmwPieces(const Gex_Map& map, FmwPieces& pieces) {
    const std::uint32_t cols = map.sizeCols;
    const std::uint32_t area = cols * map.sizeRows;
    const Gex_Device* reference = referenceDevice(map);
    const bool byLine = map.isPrintMap || !reference || reference->deviceCols() != cols;
    for (const Gex_MapField* field : objects<Gex_MapField>(map.constants)) {
        const std::uint32_t b = field->length;
        AString text = field->text.plainSubString(1, b);
        std::uint32_t p = attributePosition(map, *field);
        if (b != 0 && p >= area)
            internalError(fmwUnit, __LINE__, "Constant at row " + AString(field->row) + ", column " +
                                                 AString(field->column) + " lies outside map " + map.gexName());
        if (field->dataType == TypeMIX && b != 0 && text.includesDBCS()) addShiftCodes(text, b);
        // A print map writes a double-byte constant between a shift-out and a shift-in of one
        // column each, so its characters and padding get the field's length less two, whole.
        if (map.isPrintMap && field->dataType == TypeDBCS)
            text = text.plainSubString(1, static_cast<unsigned>(
                                              platform::wholeCharactersWithin(text.str(), b > 2 ? b - 2 : 0)));
        bool first = true;
        while (!text.empty()) {
            if (p == area - 1) {
                text.remove(1, 1);
                p = 0;
                TextBytes bytes(text);
                if (bytes.type(1) == AString::DBCS1st) {
                    bytes.reopenAt(1);
                } else if (bytes.type(1) == AString::DBCS2nd) {
                    text.remove(1, 1);
                    bytes.set(1, bytes.at(1) == kShiftIn ? ' ' : kShiftOut);
                    p = 1;
                }
                if (text.empty()) break;
            }
            const std::uint32_t row = (p + 1) / cols + 1, column = (p + 1) % cols + 1;
            const std::uint32_t room = byLine ? cols - column + 1 : area - p - 1;
            std::uint32_t v = std::min(room, kLongestLiteral);
            std::uint32_t givenUp = 0;
            if (text.length() > v) {
                const std::uint32_t k = room > kLongestLiteral ? givenUpPosition(text) : 0;
                if (k != 0) {
                    v = k - 1;
                    givenUp = 1;
                } else {
                    mendCut(text, v);
                    if (room > kLongestLiteral) givenUp = 1;
                }
            } else {
                v = text.length();
            }
            unsigned char outline = field->outline;
            const bool more = text.length() > v + givenUp;
            if (v != b) {
                if (first)
                    outline &= static_cast<unsigned char>(~kOutlineRight);
                else if (more)
                    outline &= static_cast<unsigned char>(~(kOutlineLeft | kOutlineRight));
                else
                    outline &= static_cast<unsigned char>(~kOutlineLeft);
            }
            insertByPosition(pieces, FmwPiece{field, text.plainSubString(1, v), row, column, v, outline});
            text = v + givenUp < text.length() ? text.subString(v + givenUp + 1) : AString();
            p = (p + v + givenUp) % area;
            first = false;
        }
    }
}

std::vector<std::unique_ptr<FmwMap>> collectFmwMaps(const Gex_MapGroup& group) {
    std::vector<std::unique_ptr<FmwMap>> list;
    std::uint32_t index = 0;
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        if (index == kLetterCount * kLetterCount)
            internalError(fmwUnit, __LINE__, "Map group " + group.name() + " has more than 676 maps");
        const AString code = AString(kLetters[index / kLetterCount]) + kLetters[index % kLetterCount];
        ++index;
        auto wrapper = std::make_unique<FmwMap>(*map, group, code);
        const AString& name = map->gexName();
        auto before = std::find_if(list.begin(), list.end(), [&name](const std::unique_ptr<FmwMap>& m) {
            const AString& other = m->map.gexName();
            return other.length() < name.length() && name.plainSubString(1, other.length()) == other;
        });
        list.insert(before, std::move(wrapper));
    }
    return list;
}
