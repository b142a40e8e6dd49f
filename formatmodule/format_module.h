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

// A host object deck of 80-byte cards (every target but DKWTXMR and RXMDS).
class FormatModuleDeck : public FormatModule {
public:
    explicit FormatModuleDeck(const Gex_MapGroup& group) : FormatModule(group) {}
    void generate() override;
};

// A PC object module (DKWTXMR).
class FormatModuleOmf : public FormatModule {
public:
    explicit FormatModuleOmf(const Gex_MapGroup& group) : FormatModule(group) {}
    void generate() override;
};
