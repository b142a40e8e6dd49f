/*
 * Gives access by 32-bit address to two areas of memory: the caller's image, addressed from 0, and
 * the system's own records, appended by addOwn and addressed from kOwnBase. A caller image must
 * stay below kOwnBase, so that an address tells its area. RecordView puts a record's address and
 * size on top: it first holds a field to the record, then reads through CallerMemory. Failures are
 * thrown as CallerMemoryError with the name of what was being read. One image can be made the
 * current one for the run through a shared pointer.
 */
#include "platform/caller_memory.h"

#include <cstring>

namespace {
// Not owned: whoever sets an image must keep it alive until another or null is set.
CallerMemory* currentImage = nullptr;

std::string hex(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "X'";
    // Goes from the highest four bits down, so there are always eight digits: 31 becomes
    // X'0000001F'.
    for (int shift = 28; shift >= 0; shift -= 4) s += digits[(value >> shift) & 15];
    return s + "'";
}
}  // namespace

CallerMemory::CallerMemory(std::vector<std::uint8_t> image) : owned_(std::move(image)) {
    // The size is tested before it is narrowed to 32 bits; afterwards a huge image could pass as a
    // small one.
    if (owned_.size() >= kOwnBase) throw CallerMemoryError("caller image reaches the system's own addresses");
    data_ = owned_.data();
    size_ = static_cast<std::uint32_t>(owned_.size());
}

// Borrows the memory, which must outlive this object. Null data gets size 0 whatever size was
// passed.
CallerMemory::CallerMemory(std::uint8_t* data, std::uint32_t size) : data_(data), size_(data ? size : 0) {
    if (size_ >= kOwnBase) throw CallerMemoryError("caller image reaches the system's own addresses");
}

// The error of a read that CallerMemory::holds refused.
void CallerMemory::refuse(std::uint32_t address, std::uint32_t length, const char* what) const {
    // Null is told apart first, so that its message speaks of a null address and not of a range.
    if (address == 0) throw CallerMemoryError(std::string("null address read as ") + what);
    if (isOwn(address))
        throw CallerMemoryError(std::string(what) + " at " + hex(address) + " (" + std::to_string(length) +
                                " bytes) lies outside the system's own records");
    throw CallerMemoryError(std::string(what) + " at " + hex(address) + " (" + std::to_string(length) +
                            " bytes) lies outside the caller image of " + std::to_string(size_) + " bytes");
}

// Copies a record in and returns its address. Resizing may move own_, so addresses stay good while
// raw pointers into it do not, and data must not point into own_ itself.
std::uint32_t CallerMemory::addOwn(const void* data, std::uint32_t length) {
    const std::size_t at = own_.size();
    // Lengths are rounded up to a multiple of 4, 5 to 8 for instance, which keeps the records at
    // offsets divisible by 4. An empty record still takes 4 bytes, so that its address is not
    // shared with the next one.
    const std::size_t padded = (static_cast<std::size_t>(length) + 3) & ~std::size_t{3};
    // Tested before the resize, so a refused record leaves own_ unchanged.
    if (at + (padded == 0 ? 4 : padded) > UINT32_MAX - kOwnBase)
        throw CallerMemoryError("the system's own records outgrow the image");
    own_.resize(at + (padded == 0 ? 4 : padded), 0);
    if (length != 0) std::memcpy(own_.data() + at, data, length);
    return kOwnBase + static_cast<std::uint32_t>(at);
}

std::int32_t CallerMemory::i32(std::uint32_t address, const char* what) const {
    return static_cast<std::int32_t>(u32(address, what));
}

AString CallerMemory::text(std::uint32_t address, const char* what) const {
    // The start must be accepted before the space behind it is computed, as an address past size_
    // would wrap the unsigned subtraction below.
    check(address, 1, what);
    const std::uint8_t* start = span(address, 1, what);
    // The NUL is looked for up to the end of the area the address lies in, the own records or the
    // caller image, and never from one into the other.
    const std::size_t available = isOwn(address) ? own_.size() - (address - kOwnBase) : size_ - address;
    const void* nul = std::memchr(start, 0, available);
    if (nul == nullptr)
        throw CallerMemoryError(std::string("text ") + what + " at " + hex(address) +
                                " runs past the end of the caller image");
    const char* begin = reinterpret_cast<const char*>(start);
    return AString(std::string(begin, static_cast<const char*>(nul) - begin));
}

AString CallerMemory::bytes(std::uint32_t address, std::uint32_t length, const char* what) const {
    // With no bytes wanted the address is not looked at, so it may even be null.
    if (length == 0) return AString();
    const std::uint8_t* p = span(address, length, what);
    return AString(std::string(reinterpret_cast<const char*>(p), length));
}

void CallerMemory::putU32(std::uint32_t address, std::uint32_t value, const char* what) {
    // The bytes are laid out low end first whatever the host's order: 0x01020304 is stored as 04
    // 03 02 01.
    std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    putBytes(address, le, 4, what);
}

void CallerMemory::putBytes(std::uint32_t address, const void* data, std::uint32_t length, const char* what) {
    if (length == 0) return;
    // Own records are read-only through this call. The copy below also counts from data_, where an
    // own address would point far outside the caller's image.
    if (isOwn(address)) throw CallerMemoryError(std::string(what) + " written to a record of the system's own");
    check(address, length, what);
    std::memcpy(data_ + address, data, length);
}

const CallerMemory* CallerMemory::current() { return currentImage; }
void CallerMemory::setCurrent(CallerMemory* memory) { currentImage = memory; }
// For callers that cannot go on without an image; current() answers null instead and leaves the
// test to them.
CallerMemory& CallerMemory::currentForWrite() {
    if (currentImage == nullptr) throw CallerMemoryError("no caller image in this run");
    return *currentImage;
}

std::string RecordView::describe(const char* field) const { return std::string(record_) + "." + field; }

// Holds the field to the record's size only. Whether the resulting address lies in the image is
// left to the read that follows.
std::uint32_t RecordView::fieldAddress(std::uint32_t offset, std::uint32_t width, const char* field) const {
    if (address_ == 0) throw CallerMemoryError("field " + describe(field) + " read through a null address");
    // offset is tested first so that size_ - offset cannot wrap, and offset + width, which could,
    // is never formed. In a record of 8 bytes, width 4 at offset 6 fails because only 2 remain.
    if (offset > size_ || width > size_ - offset)
        throw CallerMemoryError("field " + describe(field) + " lies outside its record of " + std::to_string(size_) +
                                " bytes");
    return address_ + offset;
}

namespace {
// A read of a field whose error, which almost never comes, names the field: the name is built
// only then, by reading once more with it.
template <class Read, class Name>
auto namedRead(const Read& read, const Name& name) {
    // The read may run twice, so it must have no side effects. The second run meets the same
    // refusal, and its error, now with the field's name, is the one that leaves.
    try {
        return read("");
    } catch (const CallerMemoryError&) {
        return read(name().c_str());
    }
}
}  // namespace

std::uint8_t RecordView::namedU8(std::uint32_t offset, const char* field) const {
    // Stays outside namedRead because fieldAddress puts the field's name into its own errors.
    const std::uint32_t at = fieldAddress(offset, 1, field);
    return namedRead([&](const char* what) { return memory_->u8(at, what); }, [&] { return describe(field); });
}
std::uint16_t RecordView::namedU16(std::uint32_t offset, const char* field) const {
    const std::uint32_t at = fieldAddress(offset, 2, field);
    return namedRead([&](const char* what) { return memory_->u16(at, what); }, [&] { return describe(field); });
}
std::uint32_t RecordView::namedU32(std::uint32_t offset, const char* field) const {
    const std::uint32_t at = fieldAddress(offset, 4, field);
    return namedRead([&](const char* what) { return memory_->u32(at, what); }, [&] { return describe(field); });
}
std::int32_t RecordView::i32(std::uint32_t offset, const char* field) const {
    return static_cast<std::int32_t>(u32(offset, field));
}
// The field holds the address of the text, not the text. An address of 0 stands for no text and
// gives an empty string, where CallerMemory::text would refuse it.
AString RecordView::textAt(std::uint32_t offset, const char* field) const {
    const std::uint32_t target = u32(offset, field);
    if (target == 0) return AString();
    return namedRead([&](const char* what) { return memory_->text(target, what); }, [&] { return describe(field); });
}
// The field is checked even for length 0, so a null record address is an error here, unlike in
// CallerMemory::bytes.
AString RecordView::bytes(std::uint32_t offset, std::uint32_t length, const char* field) const {
    const std::uint32_t at = fieldAddress(offset, length, field);
    return namedRead([&](const char* what) { return memory_->bytes(at, length, what); },
                     [&] { return describe(field); });
}
// The text begins in the record itself, so the field's own address is read without following a
// pointer. Its length is unknown beforehand, hence the width of 1: only the first byte is held to
// the record.
AString RecordView::inlineText(std::uint32_t offset, const char* field) const {
    const std::uint32_t at = fieldAddress(offset, 1, field);
    return namedRead([&](const char* what) { return memory_->text(at, what); }, [&] { return describe(field); });
}
