#include "workbench/reader/control_lists_layout.h"

#include "workbench/reader/record_layout.h"

namespace {
const RecordLayout kSymbolicParameter{"symbolic parameter", 12, {
    {"next", 8, FieldKind::Derived},
    {"name", 0, FieldKind::Text, line(0, "a line of the parts control file")},
    {"value", 4, FieldKind::Text, line(0, "a line of the parts control file")},
}};

// The linkages of a call, record-conversion or file link: 1 the transaction monitor's LINK, 2 a
// dynamic call, 4 a remote call, 5 a static call; of a transfer link: 2 and 5 a transfer to a 4GL
// program, 6 to another program. Locations: 2 the system named at run time, 3 the fixed one.
constexpr Domain kLinkages = numbers("\x01\x02\x04\x05");
constexpr Domain kTransferLinkages = numbers("\x02\x05\x06");
constexpr Domain kLocations = numbers("\x02\x03");

// The texts of the links that a program writes into its lines: the conversion table a remote
// call, record or file converts with (MOVE "name" TO QYZRTS-CVT-TABLE-NAME, a name that the
// special word QYZCONVT holds at run time), the system a remote call runs on (SYSID("name"),
// which the special word QYZLOC holds at run time) and the server's transaction (TRANSID("code")).
// The program a transfer goes to (WHEN QYZRTS-DXFR-APPLID = "name", CALL "name") is the target of
// a transfer, as a transfer statement names it.
constexpr Domain kConvTableName = line(8, "PIC X(8) QYZCONVT, which holds a conversion table's name at run time");
constexpr Domain kLocationName = line(8, "PIC X(8) QYZLOC, which holds the system of a remote call at run time");
constexpr Domain kServerId = transactionId(8, "a transaction code, TRANSID(\"...\") of the remote call");

const RecordLayout kCallLink{"call link", 40, {
    {"next", 20, FieldKind::Derived},
    {"callName", 0, FieldKind::Text},
    {"convTableName", 4, FieldKind::Text, kConvTableName},
    {"linkage", 8, FieldKind::SmallNumber, kLinkages},
    {"location", 12, FieldKind::SmallNumber, kLocations},
    {"parmForm", 16, FieldKind::SmallNumber, rangeOrNone(1, 4, nullptr)},
    {"serverId", 24, FieldKind::Text, kServerId},
    {"locationName", 28, FieldKind::Text, kLocationName},
    {"luwControl", 32, FieldKind::SmallNumber, numbers("\x02")},
    {"remAppType", 36, FieldKind::SmallNumber, numbers("\x02")},
}};

const RecordLayout kCrtxLink{"record-conversion link", 20, {
    {"next", 16, FieldKind::Derived},
    {"convTableName", 0, FieldKind::Text, kConvTableName},
    {"linkage", 4, FieldKind::SmallNumber, kLinkages},
    {"location", 8, FieldKind::SmallNumber, kLocations},
    {"recordName", 12, FieldKind::Text},
}};

const RecordLayout kDxfrLink{"transfer link", 16, {
    {"next", 12, FieldKind::Derived},
    {"fromApplName", 0, FieldKind::Text},
    {"linkage", 4, FieldKind::SmallNumber, kTransferLinkages},
    {"toApplName", 8, FieldKind::Text, transferTarget()},
}};

const RecordLayout kFileLink{"file link", 20, {
    {"next", 16, FieldKind::Derived},
    {"convTableName", 0, FieldKind::Text, kConvTableName},
    {"fileName", 4, FieldKind::Text},
    {"linkage", 8, FieldKind::SmallNumber, kLinkages},
    {"location", 12, FieldKind::SmallNumber, kLocations},
}};

const RecordLayout kDevice{"device", 16, {
    {"next", 12, FieldKind::Derived},
    {"eattr", 0, FieldKind::Enumeration, fmwEattrNames},
    {"device", 4, FieldKind::Enumeration, deviceNames},
    {"options", 8, FieldKind::Text},
}};

// The files of the run: name, kind (its low byte), PCB number, system name and number, next,
// duplicate-key check, commitment control.
const RecordLayout kFile{"file", 32, {
    {"next", 20, FieldKind::Derived},
    {"name", 0, FieldKind::Name},
    {"fileType", 4, FieldKind::Enumeration, listedOrLeftOut(fileKindNames)},
    {"pcbNumber", 8, FieldKind::Number},
    {"systemName", 12, FieldKind::Name, line(65, "PIC X(65) QYZFILE-f-QYZDEST")},
    {"sysNumber", 16, FieldKind::Text},
    {"dupKeyCheck", 24, FieldKind::Flag},
    {"commitmentControl", 28, FieldKind::Flag},
}};

const RecordLayout kFunctionParameter{"function parameter", 8, {
    {"next", 0, FieldKind::Derived},
    {"firstByte", 4, FieldKind::Byte},
    {"secondByte", 5, FieldKind::Byte},
}};

void functionParametersField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFunctionParameter));
}

const RecordLayout kFunction{"function", 24, {
    {"next", 0, FieldKind::Derived},
    {"name", 4, FieldKind::Text},
    {"returnCodeForm", 8, FieldKind::Byte},
    {"parameters", 12, FieldKind::Custom, nullptr, functionParametersField},
    {"extraText", 16, FieldKind::Text},
    {"extraByte", 20, FieldKind::Byte},
}};
}  // namespace

void symbolicParametersField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kSymbolicParameter));
}

void callLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kCallLink));
}

void crtxLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kCrtxLink));
}

void dxfrLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kDxfrLink));
}

void fileLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFileLink));
}

void devicesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kDevice));
}

void filesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFile));
}

void functionsField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFunction));
}

const RecordLayout& symbolicParameterLayout() { return kSymbolicParameter; }
const RecordLayout& callLinkLayout() { return kCallLink; }
const RecordLayout& crtxLinkLayout() { return kCrtxLink; }
const RecordLayout& dxfrLinkLayout() { return kDxfrLink; }
const RecordLayout& fileLinkLayout() { return kFileLink; }
const RecordLayout& deviceLayout() { return kDevice; }
const RecordLayout& fileEntryLayout() { return kFile; }
const RecordLayout& functionLayout() { return kFunction; }
const RecordLayout& functionParameterLayout() { return kFunctionParameter; }
