// Symbolic parameters: names with text values, newest first, so that a later definition hides
// an earlier one of the same name until it is removed. Names are stored upper-cased.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Module;

class SymParm {
public:
    // From one parameter entry of the Control record: name and value, both upper-cased.
    explicit SymParm(std::uint32_t entryAddress);
    SymParm(const AString& name, const AString& value);

    const AString& name() const { return name_; }
    const AString& value() const { return value_; }

    // One parameter per entry of the Control record's list, first to last.
    static void buildAll(std::uint32_t firstEntry);
    // The parameters that the parts control file and the templates read and that the Control
    // record holds itself: QYZGDATE (genDate), QYZGTIME (genTime) and QYZUSRID (userID), each
    // defined from its field when the field is given and the caller's list does not define it.
    static void defineFromControl(const AString& genDate, const AString& genTime, const AString& userID);
    // A new parameter; the value is upper-cased too, except on the RXMDS target.
    static void set(const AString& name, const AString& value);
    // A new parameter with its value unchanged.
    static void add(const AString& name, const AString& value);
    // Removes the newest parameter of exactly that name (no case folding).
    static void remove(const AString& name);
    // The key is upper-cased and cut before its first comma.
    static ABoolean isDefined(const AString& key);
    static SymParm* find(const AString& key);
    // A name like a password's (without leading and trailing blanks it ends in PASSWORD): its
    // value never reaches a trace, a message, a path or a parts control file.
    static bool isSecretName(const AString& name);
    static AString getValue(const AString& name);
    // Substitutes %NAME%, %NAME,default% and %% in the input; false for an unterminated reference.
    // The trace shows the values of parameters named like passwords (the name, without leading
    // and trailing blanks, ends in PASSWORD) masked.
    static ABoolean resolve(const AString& input, AString& output);
    // The same for a configured directory; the value of a parameter named like a password is
    // never put into a path: a reference to one raises the internal-error condition. A path
    // with a reference left open is given as it stands (false), as a template line is written.
    static ABoolean resolvePath(const AString& input, AString& output);
    // The same with the parameters of a Control record's list (from its first entry) in place
    // of the run's, for a file opened before the run's parameters are defined (the trace file).
    // An undefined parameter gives its default or nothing, without a message.
    static ABoolean resolvePath(std::uint32_t firstEntry, const AString& input, AString& output);
    // Whether the input closes every reference it opens, looked at without looking a name up.
    static bool closesEveryReference(const AString& input);
    static void raiseResolveError(Module& module, int site, const AString& name, const AString& member,
                                  const AString& templateName, ABoolean generatingMember);
    // While it lives, a parameter that is undefined outside a template is reported as read by
    // the named file (a part that the generator writes itself, such as the parts control file).
    class ReadingFile {
    public:
        explicit ReadingFile(const AString& fileName);
        ~ReadingFile();
        ReadingFile(const ReadingFile&) = delete;
        ReadingFile& operator=(const ReadingFile&) = delete;

    private:
        AString outer_;
    };

    // Deletes every parameter of the run (the end of a run).
    static void deleteAll();

    // The parameters of the run, newest first; the nodes point at the parameters.
    static sequence list_pAll;

private:
    void link();
    void dump() const;

    AString name_;
    AString value_;
    ListEntry<SymParm> parmEntry_;
};
