// The format module of a map group: the binary image of its maps, fields and edit tables that
// the generated application's run-time reads to paint and read the group's maps, built in one
// buffer and written to one file by the writer of the target system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formatmodule/device_blocks.h"
#include "formatmodule/edit_tables.h"
#include "formatmodule/format_image.h"
#include "formatmodule/group_descriptor.h"
#include "platform/astring.h"
#include "services/files.h"

class Gex_Device;
class Gex_Map;
class Gex_MapGroup;

class FormatModule {
public:
    // Builds the whole image of the group.
    explicit FormatModule(const Gex_MapGroup& group);
    FormatModule(const FormatModule&) = delete;
    FormatModule& operator=(const FormatModule&) = delete;
    virtual ~FormatModule();

    // Opens the file, writes the image in the writer's form and closes it.
    virtual void generate() = 0;

    // The group's generated name (its 4GL name in an NLS-enabled run) and "FM", as 8 characters.
    AString moduleName() const;
    // The file in the directory of generated parts: the name and "FM.FMT", on DKWTXMR "FM.OBJ".
    AString filePath() const;

    EditTable* findEditTable(const AString& mapName) const;
    EditTable* addEditTable(const Gex_Map& map);
    bool usesDevice(const Gex_Device& device) const;

    const FormatImage& image() const { return *image_; }
    MapDirectory& mapDirectory() { return *mapDirectory_; }
    GroupDescriptor& groupDescriptor() { return *groupDescriptor_; }

protected:
    // "Format module <name> of map group <group>": how the writers' messages 62 begin.
    AString title() const;
    // The PC object module clears the relocated words and marks the edit tables as it writes.
    FormatImage& imageToWrite() { return *image_; }
    // A failure of the file is message 62 naming its path.
    void open();
    void write(const unsigned char* bytes, std::uint32_t n);
    void close();

private:
    void buildParts();
    void layout();

    const Gex_MapGroup& mapGroup_;
    std::unique_ptr<MapDirectory> mapDirectory_;
    std::unique_ptr<GroupDescriptor> groupDescriptor_;
    std::unique_ptr<FormatImage> image_;
    OutputFile outFile_;
    std::vector<std::unique_ptr<DeviceGroupRecord>> deviceBlocks_;
    std::vector<std::unique_ptr<EditTable>> editTables_;
};

// The image bytes as they stand (RXMDS).
class FormatModuleRaw : public FormatModule {
public:
    explicit FormatModuleRaw(const Gex_MapGroup& group) : FormatModule(group) {}
    void generate() override;
};

// A host object deck of 80-byte cards (every target but DKWTXMR and RXMDS): one ESD card, the
// image on TXT cards, one RLD card per relocated word, the END card.
class FormatModuleDeck : public FormatModule {
public:
    explicit FormatModuleDeck(const Gex_MapGroup& group) : FormatModule(group) {}
    void generate() override;

private:
    void writeESD(const unsigned char* bytes);
    void writeTXT(const unsigned char* bytes);
    void writeRLD(std::uint32_t offset);
    void writeEND(const unsigned char* bytes);
    // Numbers the card in columns 73 to 80 and writes it.
    void writeCard(unsigned char* card);

    std::uint32_t cardSequence = 1;
};

// A block of the image as a segment of the PC object module.
struct OmfSegment {
    AString name;
    std::uint32_t offset;
    std::uint32_t length;
};

// A PC object module (DKWTXMR): every block of the image a segment, every relocated word a
// fixup. The COBOL option picks 16-bit records with far pointers (2) or 32-bit records of the
// flat model (1).
class FormatModuleOmf : public FormatModule {
public:
    explicit FormatModuleOmf(const Gex_MapGroup& group);
    ~FormatModuleOmf() override;
    void generate() override;

    static constexpr std::uint32_t kRecordBufferSize = 1200;

private:
    void Build_THEADR();
    void Build_COMENT(unsigned char attribute, unsigned char commentClass, const AString& text);
    void Build_LNAMES();
    void Build_SEGDEF(std::uint16_t length, unsigned nameIndex, unsigned classIndex);
    void Build_GRPDEF(unsigned groupNameIndex);
    void Build_PUBDEF();
    void Build_LEDATA(const unsigned char* bytes, std::uint32_t length, std::uint16_t dataOffset, unsigned segmentIndex);
    void Build_FIXUPP(unsigned char dataRecordOffset, unsigned targetSegment, std::uint16_t displacement);
    void Build_MODEND();
    void Build_MODEND32(unsigned targetSegment);

    // The segments of the image in index order, numbered before anything is written; a module
    // that the record layout cannot hold is message 62.
    void numberSegments();
    void checkLimits() const;
    // The 1-based index of the segment that starts at the image offset.
    unsigned targetSegment(std::uint32_t offset) const;
    std::uint32_t takeWord(std::uint32_t offset);

    // One record at a time in the buffer: its type, its fields, then the length and checksum.
    void beginRecord(unsigned char type);
    void putByte(unsigned char byte);
    void putU16(std::uint16_t value);
    void putU32(std::uint32_t value);
    void putOffset(std::uint32_t value);
    void putIndex(unsigned index);
    void putName(const AString& name);
    void putBytes(const unsigned char* bytes, std::uint32_t n);
    void endRecord();
    static void appendChecksum(unsigned char* start, unsigned char* end);

    bool flat = false;
    AString publicName;
    std::unique_ptr<unsigned char[]> recordBuffer;
    std::uint32_t recordEnd = 0;
    std::vector<OmfSegment> segments;
};
