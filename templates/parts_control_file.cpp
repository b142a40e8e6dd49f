#include "templates/parts_control_file.h"

#include <ostream>

#include "driver/symparm.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/parts_folder.h"
#include "services/sequence.h"
#include "services/sosi.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"

namespace {
Module module("ZQNSPPCF", "G0");

constexpr char kDQ = '"';

using Writer = PartsControlFile::Writer;
// Each entry's first line is ":part name=", the member, the entry text and the value of QYZENV.
constexpr Writer kJCP{"addJCP", ".JCP type=PREPJCL system=", "QYZJCP"};
constexpr Writer kRXP{"addRXP", ".RXP type=PREPRXP system=", "QYZRXP"};
constexpr Writer kLNK{"addLNK", ".LNK type=PREPLNK system=", "QYZLNK"};
constexpr Writer kJCX{"addJCX", ".JCX type=RUNJCL system=", "QYZJCX"};
constexpr Writer kCLX{"addCLX", ".CLX type=RUNDORVA system=", "QYZCLX"};
constexpr Writer kRXX{"addRXX", ".RXX type=RUNREXX system=", "QYZRXX"};
constexpr Writer kPrep{"addPrep", ".PRP type=PREPREXX system=", "QYZPRP"};
constexpr Writer kFormatObject{"addFormat", ".OBJ type=MAPFM system=", "QYZFMT"};  // DKWTXMR
constexpr Writer kFormat{"addFormat", ".FMT type=MAPFM system=", "QYZFMT"};
constexpr Writer kCopy{"addCopy", ".CPY type=COPYBOOK system=", "QYZCPY"};
constexpr Writer kFMW{"addFMW", ".FMW type=FMW system=", "QYZFMW"};
constexpr Writer kPPT{"addPPT", ".PPT type=PPT system=", "QYZPPT"};
constexpr Writer kPCT{"addPCT", ".PCT type=PCT system=", "QYZPCT"};
constexpr Writer kBind{"addBind", ".BND type=BIND system=", "QYZBND"};
constexpr Writer kCLP{"addCLP", ".CLP type=PREPCL system=", "QYZCLP"};
constexpr Writer kCLR{"addCLR", ".CLR type=RUNTIMECL system=", "QYZCLR"};
constexpr Writer kCLJ{"addCLJ", ".CLJ type=JOBCL system=", "QYZCLJ"};
constexpr Writer kMGF{"addMGF", ".MSG type=MSGCL system=", "QYZMGF"};
constexpr Writer kDDS{"addDDS", ".DDS type=DDS system=", "QYZDDS"};
constexpr Writer kTable{"addTable", ".TAB type=TABLE system=", "QYZTAB"};

// The compiler a COBOL source is prepared with, by the value of QYZENV.
AString languageFor(const AString& env) {
    if (env == "HXBTXMR" || env == "HXBBATCH") return "HXCOBOLV2";
    if (env == "RXMDS") return "MDSCOBOL";
    return "COBOLK";
}

// A text as a line of the file holds it: a run of double-byte characters that a shift-out opens
// and the text ends (a text may leave its last run open) is closed there, so that the run never
// takes in the rest of the line. Shift codes are never bytes of a double-byte character.
AString closedRuns(const AString& text) {
    bool open = false;
    for (const char c : text.str())
        if (c == kShiftOut || c == kShiftIn) open = c == kShiftOut;
    return open ? text + kShiftIn : text;
}

// A value between double quotes.
AString quotedValue(const AString& text) { return AString(kDQ) + closedRuns(text) + kDQ; }

// The second line of every entry up to the double quote after the time.
void writeLocation(OutputFile& file, const AString& directory) {
    file << " pwspath=" << kDQ << TemplateMgr::folderAsPartText(directory) << kDQ
         << " date=" << quotedValue(SymParm::getValue("QYZGDATE"))
         << " time=" << quotedValue(SymParm::getValue("QYZGTIME"));
}
}  // namespace

ABoolean PartsControlFile::open(const AString& member) {
    ZQN_TRACE(module, 1) << "ABoolean PartsControlFile::open()" << std::endl;
    if (isOpen()) OutputFile::close();
    // Resolved for its own member too, like the run's other files: a folder configured by member
    // holds the file beside them, and no reference to the member is left unresolved.
    OutputFile::open(TemplateMgr::pathIn(partsFolder(member, "QYZPCF"), member + ".PCF"));
    if (!isOpen()) return false;
    const SymParm::ReadingFile reading(name());

    *this << ":userid=" << quotedValue(SymParm::getValue("QYZUSRID")) << "." << std::endl;
    // Every definition in force, newest first; a password stays out of the file.
    for (const SymParm* parm : objects<SymParm>(SymParm::list_pAll)) {
        if (SymParm::isSecretName(parm->name())) continue;
        *this << ":symparm symbol=" << closedRuns(parm->name()) << " value=" << quotedValue(parm->value()) << "."
              << std::endl;
    }
    return true;
}

void PartsControlFile::close() { OutputFile::close(); }

AString PartsControlFile::partDirectory(const AString& member, const char* partType) const {
    return partsFolder(member, partType);
}

void PartsControlFile::trace(const char* writer, const AString& member) const {
    ZQN_TRACE(module, 1) << "ABoolean PartsControlFile::" << writer << "(AString const& " << kDQ << member << kDQ
                         << ", AString const& " << kDQ << kDQ << ")" << std::endl;
}

ABoolean PartsControlFile::addEntry(const Writer& writer, const AString& member) {
    trace(writer.name, member);
    const SymParm::ReadingFile reading(name());
    const AString directory = partDirectory(member, writer.partType);
    *this << ":part name=" << member << writer.entryText << SymParm::getValue("QYZENV") << std::endl;
    writeLocation(*this, directory);
    *this << "." << std::endl;
    return true;
}

ABoolean PartsControlFile::addCobol(const AString& member, ABoolean txmr) {
    trace("addCobol", member);
    const SymParm::ReadingFile reading(name());
    const AString directory = partDirectory(member, "QYZSRC");
    const AString env = SymParm::getValue("QYZENV");
    const char* extension = env == "DKWTXMR" && txmr ? ".CCP" : ".CBL";
    *this << ":part name=" << member << extension << " type=" << SymParm::getValue("QYZCOBOLTYPE")
          << " system=" << env << " language=" << languageFor(env) << std::endl;
    writeLocation(*this, directory);
    *this << std::endl;
    const bool txmrPrep = env == "HXBTXMR" || env == "HXATXMR" || env == "DKWTXMR";
    *this << (txmrPrep ? " txmrprep=Y " : " txmrprep=N ") << " sqlprep=" << SymParm::getValue("QYZSQL,N")
          << " dbcsprep=" << SymParm::getValue("QYZDBCS,N") << "." << std::endl;
    return true;
}

ABoolean PartsControlFile::addJCP(const AString& member) { return addEntry(kJCP, member); }
ABoolean PartsControlFile::addRXP(const AString& member) { return addEntry(kRXP, member); }
ABoolean PartsControlFile::addLNK(const AString& member) { return addEntry(kLNK, member); }
ABoolean PartsControlFile::addJCX(const AString& member) { return addEntry(kJCX, member); }
ABoolean PartsControlFile::addCLX(const AString& member) { return addEntry(kCLX, member); }
ABoolean PartsControlFile::addRXX(const AString& member) { return addEntry(kRXX, member); }
ABoolean PartsControlFile::addPrep(const AString& member) { return addEntry(kPrep, member); }
ABoolean PartsControlFile::addFormat(const AString& member) {
    return addEntry(runTarget().workstation ? kFormatObject : kFormat, member);
}
ABoolean PartsControlFile::addCopy(const AString& member) { return addEntry(kCopy, member); }
ABoolean PartsControlFile::addFMW(const AString& member) { return addEntry(kFMW, member); }
ABoolean PartsControlFile::addPPT(const AString& member) { return addEntry(kPPT, member); }
ABoolean PartsControlFile::addPCT(const AString& member) { return addEntry(kPCT, member); }
ABoolean PartsControlFile::addBind(const AString& member) { return addEntry(kBind, member); }
ABoolean PartsControlFile::addCLP(const AString& member) { return addEntry(kCLP, member); }
ABoolean PartsControlFile::addCLR(const AString& member) { return addEntry(kCLR, member); }
ABoolean PartsControlFile::addCLJ(const AString& member) { return addEntry(kCLJ, member); }
ABoolean PartsControlFile::addMGF(const AString& member) { return addEntry(kMGF, member); }
ABoolean PartsControlFile::addDDS(const AString& member) { return addEntry(kDDS, member); }
ABoolean PartsControlFile::addTable(const AString& member) { return addEntry(kTable, member); }
