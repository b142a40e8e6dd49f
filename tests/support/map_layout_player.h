// Plays a map group's format module and reads a mapping program's print layouts back, so that a
// test can set what the run-time would show beside the map as defined.
//
// The format module (a host object deck, a raw image or a PC object module) is turned back into
// its image; for every map definition the leading orders play from row 1, column 1, and each
// field descriptor's orders after its variable field's data (a group order, the field's initial
// text, is its data and moves nothing). A field order puts an attribute byte, a skip moves on, a
// new line goes to column 1 of the next row, a text or repeat order puts its bytes. The screen
// shows an attribute byte as '@', a variable's data as '#', a position nothing wrote as a blank.
//
// A print layout (01 QYZLAYOUT-<map>) is read record by record: the carriage control advances
// the page (' ' one row, '0' two, '-' three, '+' none), and the row's parts give its positions:
// fillers and texts as they print (a double-byte character in its two bytes, which take two
// positions), a shift-out or shift-in byte as '<' or '>', the blank of an outline control in a
// field's attribute position as '@' (its set-attribute order takes no position, nor does the
// order alone that carries an outline into the next row), a variable's data as '#'. An entry
// whose value does not fill its picture is an error. scripts/mutation_sweep.py ("layout")
// mirrors both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace map_layout {

using Bytes = std::vector<unsigned char>;
using Screen = std::vector<std::string>;

enum class ModuleForm { deck, raw, objectModule };

// One map definition of the module, as played.
struct PlayedMap {
    std::string name;  // the directory's name, in the module's code page, blanks removed
    std::uint32_t deviceColumns = 0;
    std::uint32_t rows = 0, columns = 0;
    Screen screen;                      // rows strings of columns characters
    std::vector<std::string> problems;  // a position written twice, an order past the map
};

// The image the file's form holds; big-endian but for the object module.
Bytes imageOf(const Bytes& file, ModuleForm form);
// Every map definition of the image, in directory order.
std::vector<PlayedMap> playImage(const Bytes& image, bool littleEndian, bool ebcdic);
// The same from the format module file.
std::vector<PlayedMap> playModule(const Bytes& file, ModuleForm form);

// The rows of the print layout of that map in the program's lines (sequence area included or
// not), from row 1; a row no record prints is empty. The text the row's records give, trailing
// blanks removed.
Screen readPrintLayout(const std::vector<std::string>& programLines, const std::string& mapName);

// The screen with trailing blanks removed from each row, for comparing.
Screen trimmed(Screen screen);

}  // namespace map_layout
