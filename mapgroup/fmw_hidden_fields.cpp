// The search of a terminal map's blank constant text for the FMW source's hidden fields, and the
// cuts that set them aside.
#include "mapgroup/fmw_hidden_fields.h"

#include <cstdint>
#include <string>

namespace {
constexpr std::uint32_t kNameLength = 8;
constexpr std::uint32_t kOneCharLength = 1;

// Moves a piece n positions on, rows of the map's width following one another.
void advance(const MapShape& map, FmwLaidPiece& piece, std::uint32_t n) {
    const std::uint32_t f = (piece.row - 1) * map.cols + (piece.column - 1) + n;
    piece.row = f / map.cols + 1;
    piece.column = f % map.cols + 1;
}

// Carves a field of `length` positions out of the blank run that starts at position `at` (from 1)
// of the piece's text and returns the place of the piece that now holds the field. Where the run
// starts the text, the field stands at the piece's own place; otherwise the run's first blank is
// the field's attribute. What follows the run's last blank, the attribute of the rest, stays a
// piece of its own. `added` gets the number of pieces the cut adds before those that followed.
std::size_t cutAround(const MapShape& map, std::vector<FmwLaidPiece>& pieces, std::size_t k, std::uint32_t at,
                      std::uint32_t length, std::size_t& added) {
    const FmwLaidPiece slot = pieces[k];
    added = 0;
    if (slot.length == length) return k;
    std::vector<FmwLaidPiece> cut;
    if (at != 1) cut.push_back({slot.field, slot.text.plainSubString(1, at - 1), slot.row, slot.column, at - 1, slot.outline});
    const std::int64_t rest = static_cast<std::int64_t>(slot.length) - at - length - 1;
    std::size_t field = 0;
    if (rest > 0) {
        FmwLaidPiece hidden{slot.field, AString(std::string(length, ' ')), slot.row, slot.column, length, slot.outline};
        advance(map, hidden, at == 1 ? 0 : at);
        field = k + cut.size();
        cut.push_back(hidden);
        FmwLaidPiece after = slot;
        after.text = slot.text.subString(at + length + 2);
        advance(map, after, at + length + 1);
        after.length = static_cast<std::uint32_t>(rest);
        cut.push_back(after);
    } else {
        FmwLaidPiece hidden = slot;
        hidden.text = AString(std::string(slot.length - at, ' '));
        advance(map, hidden, at);
        hidden.length -= at;
        field = k + cut.size();
        cut.push_back(hidden);
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(k), cut.begin(), cut.end());
    added = cut.size() - 1;
    return field;
}

// The first piece free for a hidden field of `length` positions other than `besides`, cut around
// the field where it holds more; `besides` follows the piece it names across the cut.
std::optional<std::size_t> takeRoom(const MapShape& map, std::vector<FmwLaidPiece>& pieces, std::uint32_t length,
                                    std::optional<std::size_t>& besides) {
    const AString blanks(std::string(length, ' '));
    const AString run(std::string(length + 2, ' '));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const FieldShape& field = map.fields[pieces[k].field];
        if (k == besides || field.hasOutline() || field.highlighted) continue;
        if (pieces[k].length == length && pieces[k].text == blanks) return k;
        const std::uint32_t at = pieces[k].text.indexOf(run);
        if (at == 0) continue;
        std::size_t added = 0;
        const std::size_t taken = cutAround(map, pieces, k, at, length, added);
        if (besides && *besides > k) *besides += added;
        return taken;
    }
    return std::nullopt;
}
}  // namespace

FmwHiddenFields placeFmwHiddenFields(const MapShape& map, std::vector<FmwLaidPiece>& pieces,
                                     const std::function<bool(std::size_t field)>& darkProtected) {
    FmwHiddenFields hidden;
    for (std::size_t k = 0; k < pieces.size() && !hidden.name; ++k)
        if (pieces[k].length == kNameLength && darkProtected(pieces[k].field)) hidden.name = k;
    if (!hidden.name) hidden.name = takeRoom(map, pieces, kNameLength, hidden.name);
    hidden.oneChar = takeRoom(map, pieces, kOneCharLength, hidden.name);
    return hidden;
}
