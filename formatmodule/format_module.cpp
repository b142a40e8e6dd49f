/*
 * Holds the checked byte buffer of a format module and the code that fills it.
 * Task_GenMapGroup::genFormatModule() picks the writer for the target's form; its FormatModule
 * constructor builds the parts and lays out the whole image, and generate() runs after that.
 * layout() first adds up sizes to allocate the image, then has each part write itself at its final
 * offset. Stores get their address from at(), and numbers pass through checked() as well, so a
 * refused value changes no byte.
 */
#include "formatmodule/format_module.h"

#include <cstring>

#include "driver/tasks.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/parts_folder.h"
#include "services/target_conversion.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"

namespace {
Module module("ZQNMOFMT", "A5");

constexpr unsigned kModuleNameWidth = 8;
constexpr int kImageLimitMessage = 110;
// The image takes a fifth more memory than its blocks are known to need.
constexpr std::uint32_t kMarginDivisor = 5;

// The writer of the target's form of the file.
std::unique_ptr<FormatModule> writerFor(FormatModuleForm form, const Gex_MapGroup& group) {
    switch (form) {
    case FormatModuleForm::pcObjectModule: return std::make_unique<FormatModuleOmf>(group);
    case FormatModuleForm::rawImage: return std::make_unique<FormatModuleRaw>(group);
    default: return std::make_unique<FormatModuleDeck>(group);
    }
}
}  // namespace

FormatImage::FormatImage(std::uint32_t size, const AString& owner) : bytes_(size, 0), owner_(owner) {}

unsigned char* FormatImage::at(std::uint32_t offset, std::uint32_t n) {
    // Comparing n with the room left avoids adding two 32-bit numbers that could wrap, and the
    // first test keeps the subtraction from going below zero. In an image of 100 bytes, 4 bytes at
    // offset 98 are refused because 2 are left.
    if (offset > bytes_.size() || n > bytes_.size() - offset)
        internalError(module, __LINE__,
                      "Format module image of map group " + owner_ + " too small for " + AString(n) +
                          " bytes at offset " + AString(offset));
    return bytes_.data() + offset;
}

void FormatImage::putByte(std::uint32_t offset, unsigned char byte) { *at(offset, 1) = byte; }

void FormatImage::putBytes(std::uint32_t offset, const void* bytes, std::uint32_t n) {
    if (n != 0) std::memcpy(at(offset, n), bytes, n);
}

// The group's maps are more than its format module can address: a limit of the definition,
// found only once the image is laid out, which names the group, the place and the field.
std::uint64_t FormatImage::checked(std::uint64_t value, unsigned bytes, const char* field) const {
    // For a two-byte field 65535 shifts down to 0 and passes, while 65536 leaves 1 and is refused.
    if (value >> (8 * bytes) == 0) return value;
    reportSevere(module, __LINE__, kImageLimitMessage,
                 {owner_, place_.empty() ? AString("its blocks") : place_, AString(field),
                  AString(static_cast<unsigned long long>(value)), AString(8 * bytes)});
}

void FormatImage::putU8(std::uint32_t offset, std::uint64_t value, const char* field) {
    *at(offset, 1) = static_cast<unsigned char>(checked(value, 1, field));
}

void FormatImage::putU16(std::uint32_t offset, std::uint64_t value, const char* field) {
    storeTargetU16(at(offset, 2), static_cast<std::uint16_t>(checked(value, 2, field)));
}

void FormatImage::putU32(std::uint32_t offset, std::uint64_t value, const char* field) {
    storeTargetU32(at(offset, 4), static_cast<std::uint32_t>(checked(value, 4, field)));
}

void FormatImage::putText(std::uint32_t offset, const AString& text, std::uint32_t width) {
    targetcpy(reinterpret_cast<char*>(at(offset, width)), text.subString(1, width, ' '),
              static_cast<unsigned short>(width), TypeCHA);
}

// The casts come before the shifts because a byte of X'80' or more, shifted by 24 as an int, would
// overflow.
std::uint32_t readU32BE(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint16_t readU16BE(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The edit tables must be added before layout() runs, since it sizes the image from them and gives
// each its place.
FormatModule::FormatModule(const Gex_MapGroup& group) : mapGroup_(group) {
    buildParts();
    layout();
}

FormatModule::~FormatModule() = default;

// The directory is made first because the group descriptor is built with a reference to it. A
// device that no map of the group uses gets no record, and the order of the class list becomes the
// order of the device blocks in the image.
void FormatModule::buildParts() {
    mapDirectory_ = std::make_unique<MapDirectory>(*this);
    groupDescriptor_ = std::make_unique<GroupDescriptor>(mapGroup_, *mapDirectory_);
    for (const Gex_Device* device : objects<Gex_Device>(Gex_Device::class_list))
        if (usesDevice(*device)) deviceBlocks_.push_back(std::make_unique<DeviceGroupRecord>(*this, mapGroup_, *device));
}

void FormatModule::layout() {
    const std::uint32_t directoryOffset = nextBlockOffset(groupDescriptor_->size());
    mapDirectory_->setOffset(directoryOffset);
    // Applied once, the rule only makes an offset even; applied twice, it reaches a multiple of 4:
    // 13 becomes 14, then 16, and 15 becomes 18, then 20.
    const std::uint32_t firstEditTable = nextBlockOffset(nextBlockOffset(directoryOffset + mapDirectory_->size()));
    std::uint32_t total = firstEditTable;
    for (const auto& table : editTables_) total += table->size();
    for (const auto& block : deviceBlocks_) total = nextBlockOffset(total) + block->size();
    // The second pass advances by what write() returns, not by size(), and a lower end can round
    // to a later start: 15 goes to 18, but 16 stays. The spare fifth leaves room for such shifts;
    // a total of 1000 allocates 1200.
    image_ = std::make_unique<FormatImage>(total + total / kMarginDivisor, mapGroup_.name());

    std::uint32_t offset = firstEditTable;
    for (const auto& table : editTables_) offset += table->write(*image_, offset);
    for (const auto& block : deviceBlocks_) {
        offset = nextBlockOffset(offset);
        offset += block->write(*image_, offset);
    }
    // These two stand at the front but are written last: the end of the last block is known only
    // now, and the tables and blocks have been given their offsets.
    groupDescriptor_->write(*image_, offset);
    mapDirectory_->write(*image_);
}

// The name ABC gives ABCFM and three blanks; a name of eight characters fills the width, so the
// suffix is cut off.
AString FormatModule::moduleName() const {
    const AString name = taskSet.isNLSEnabled ? mapGroup_.name() : mapGroup_.genName_;
    return (name + "FM").subString(1, kModuleNameWidth, ' ');
}

AString FormatModule::title() const { return "Format module " + moduleName() + " of map group " + mapGroup_.name(); }

AString FormatModule::filePath() const {
    if (TemplateMgr::tm == nullptr)
        internalError(module, __LINE__, "No template manager for the format module of " + mapGroup_.name());
    // The folder is resolved for the module's own name and part type, as its entry in the parts
    // control file is.
    const bool objectModule = runTarget().formatModule == FormatModuleForm::pcObjectModule;
    // An object module goes by genName_ even with NLS enabled. Unlike moduleName(), the member is
    // neither cut nor padded.
    const AString member = (objectModule || !taskSet.isNLSEnabled ? mapGroup_.genName_ : mapGroup_.name()) + "FM";
    return TemplateMgr::pathIn(partsFolder(member, "QYZFMT"), member + (objectModule ? ".OBJ" : ".FMT"));
}

EditTable* FormatModule::findEditTable(const AString& mapName) const {
    for (const auto& table : editTables_)
        if (table->mapName() == mapName) return table.get();
    return nullptr;
}

EditTable* FormatModule::addEditTable(const Gex_Map& map) {
    // No check for an existing table of the map is made here; findEditTable() answers that. The
    // returned pointer stays valid when the vector grows, because the table itself does not move.
    editTables_.push_back(std::make_unique<EditTable>(map));
    return editTables_.back().get();
}

bool FormatModule::usesDevice(const Gex_Device& device) const {
    for (const Gex_Map* map : objects<Gex_Map>(mapGroup_.maps))
        if (DeviceGroupRecord::mapUsesDevice(*map, device)) return true;
    return false;
}

void FormatModule::open() {
    const AString path = filePath();
    outFile_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (outFile_.failed()) internalError(module, __LINE__, "Open Failed for FM module :" + path);
}

void FormatModule::write(const unsigned char* bytes, std::uint32_t n) {
    outFile_.write(reinterpret_cast<const char*>(bytes), n);
    if (outFile_.failed()) internalError(module, __LINE__, "Write Failed for FM module :" + outFile_.name());
}

void FormatModule::close() {
    outFile_.close();
    // Bytes still buffered may reach the file only on closing, so a failed write can first show
    // here.
    if (outFile_.failed()) internalError(module, __LINE__, "Close Failed for FM module :" + outFile_.name());
}

void Task_GenMapGroup::genFormatModule() {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genFormatModule()" << std::endl;
    const ConversionSubject subject("The format module of map group " + pMapGroup->name());
    writerFor(runTarget().formatModule, *pMapGroup)->generate();
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genFormatModule()" << std::endl;
}
