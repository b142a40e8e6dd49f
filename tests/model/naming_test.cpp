#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/member_definition.h"
#include "model/application.h"
#include "model/base.h"
#include "model/item_definition.h"
#include "model/items.h"
#include "model/map_group.h"
#include "model/reserved_words.h"
#include "model/table.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/message_text.h"
#include "services/task_set.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/member_definitions_layout.h"
#include "workbench/reader/member_layout.h"

namespace {
// Values for targSys in the control record. They matter for double-byte names: the first target
// accepts them only with useTxmrDbcs set, the second also without it.
constexpr unsigned kHXATXMR = 3;
constexpr unsigned kHXABATCH = 4;

// An aliasable object of a class of the model, answering as that class's naming rules say.
class Aliasable : public Gex_AliasableObject {
public:
    // The counter is held by reference, so objects of one kind draw from one number series; it
    // must outlive the object.
    Aliasable(const AString& name, const char* prefix, std::uint32_t& counter, std::uint32_t maxLength)
        : Gex_AliasableObject(name), prefix_(prefix), counter_(counter), maxLength_(maxLength) {}

    AString aliasPrefix() const override { return prefix_; }
    // Counts up before returning, so the first alias is number 1. A number is used up by each
    // call, even if the alias made from it turns out to be taken.
    std::uint32_t nextAliasNumber() override { return ++counter_; }
    std::uint32_t maxNameLength() const override { return maxLength_; }
    ABoolean isAliasAllowed() const override { return allowed; }
    ABoolean hasNameConflict() const override { return conflict; }
    ABoolean allowsDbcsName() const override { return dbcsAllowed; }
    std::int32_t aliasCheckKind() const override { return scope; }

    // Open to the tests, which change the answers between creating an object and running the
    // naming pass.
    bool allowed = true;
    bool conflict = false;
    bool dbcsAllowed = false;
    // The tests set 1 for a local item, whose name is also checked against those of other objects;
    // 0 leaves that check out.
    std::int32_t scope = 0;

private:
    AString prefix_;
    std::uint32_t& counter_;
    std::uint32_t maxLength_;
};

// Default list: exact words and one prefix entry, SQL*, which reserves each name beginning with
// SQL.
const char* const kWords[] = {"DATE", "TIME", "TABLE", "SQL*", "QYZ77-ITEMS", "LONG-RESERVED-NAME"};

class Naming : public ::testing::Test {
protected:
    // Takes the options of a run whose reserved-word file holds the given lines.
    void control(const std::vector<std::string>& words = {std::begin(kWords), std::end(kWords)},
                 unsigned target = kHXABATCH, bool doubleByte = false, bool txmrDbcs = false) {
        {
            // The inner block closes the file, so all lines are on disk before anything reads it.
            std::ofstream file(dir_ / "WORDS.WRD");
            for (const std::string& word : words) file << word << '\n';
        }
        std::uint32_t record = builder_.addControl(dir_.path(), "RUN");
        builder_.set(record, "reservedWordsFileName", dir_ / "WORDS.WRD");
        builder_.set(record, "targSys", target);
        builder_.set(record, "useTxmrDbcs", txmrDbcs ? 1 : 0);
        LaidOutRecord characters = LaidOutRecord::at(builder_.image, characterSetLayout(), builder_.characterSet);
        // Makes '#' count as a dash in names, so C#D becomes C-D.
        characters.setBytes("dashLikeCharacters", {'#'});
        if (doubleByte) {
            builder_.set(record, "convTableName", "ZQNCVJPN");
            // Two ranges given as pairs of first and last value: bytes 0x81 to 0x9F and 0xE0 to
            // 0xFC start a double-byte character.
            characters.setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
        }
        // The record goes to the run only now, after all its options are set.
        run_.control(builder_, record, messages_);
        setMessageModuleName("NOSUCHMODULE");  // messages show their number and inserts
    }
    Aliasable& make(const AString& name, const char* prefix, std::uint32_t& counter, std::uint32_t maxLength) {
        // The objects are held through pointers, so references returned earlier stay valid when
        // the vector grows.
        objects_.push_back(std::make_unique<Aliasable>(name, prefix, counter, maxLength));
        return *objects_.back();
    }
    // The length limits decide many results below: 8 bytes for a map, 18 for records, processes
    // and groups, 30 for items.
    Aliasable& map(const AString& name) { return make(name, "QYZM", mapCounter_, 8); }
    Aliasable& record(const AString& name) { return make(name, "QYZR", recordCounter_, 18); }
    Aliasable& process(const AString& name) { return make(name, "QYZP", processCounter_, 18); }
    Aliasable& group(const AString& name) { return make(name, "QYZG", groupCounter_, 18); }
    Aliasable& item(const AString& name, std::int32_t scope = 0) {
        Aliasable& core = make(name, "QYZI", itemCounter_, 30);
        core.scope = scope;
        // Items are the one kind here that may keep a double-byte name.
        core.dbcsAllowed = true;
        return core;
    }
    // Reads the file named by the options, so control() must have run first.
    ReservedWordList words() { return Gex_AliasableObject::readReservedWords(taskSet.reservedWordsFileName); }
    std::vector<std::string> messages() { return messages_.lines(); }
    // The expected form of a line when no message text is loaded, for example "0WNQ.CG.000.e 11,
    // DATE QYZR-DATE".
    static std::string message(int number, const std::string& inserts) {
        return "0WNQ.CG.000.e " + std::to_string(number) + ", " + inserts;
    }

    // Declared before objects_, so the counters are destroyed after the objects that refer to
    // them.
    std::uint32_t mapCounter_ = 0, recordCounter_ = 0, processCounter_ = 0, groupCounter_ = 0, itemCounter_ = 0;
    std::vector<std::unique_ptr<Aliasable>> objects_;
    TempDir dir_;
    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
};

// An object whose own constructor fails after its bases have listed it.
class FailingAliasable : public Aliasable {
public:
    FailingAliasable(const AString& name, std::uint32_t& counter) : Aliasable(name, "QYZI", counter, 30) {
        // By now the base classes are complete, so the throw runs their destructors, which must
        // take the object out of the name list again.
        throw std::runtime_error("the object cannot be made");
    }
};

// Reads a reserved-word file written with exactly these bytes.
class ReservedWordFile : public ::testing::Test {
protected:
    void SetUp() override { Condition::setup(messages_.handle()); }
    ReservedWordList read(const std::string& bytes) {
        {
            // Binary mode keeps "\r\n" and a missing last line feed exactly as the test wrote
            // them.
            std::ofstream file(dir_ / "WORDS.WRD", std::ios::binary);
            file << bytes;
        }
        return Gex_AliasableObject::readReservedWords(AString(dir_ / "WORDS.WRD"));
    }
    static std::vector<std::string> texts(const ReservedWordList& list) {
        std::vector<std::string> out;
        for (const ReservedWord* word : objects<ReservedWord>(list.words())) {
            // The class of the entry tells the kinds apart; the text of a prefix entry is stored
            // without its asterisk.
            out.push_back((dynamic_cast<const PrefixReservedWord*>(word) ? "prefix " : "exact ") + word->text.str());
        }
        return out;
    }
    TempDir dir_;
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

TEST_F(ReservedWordFile, FirstWordOfEachLineMakesAnEntry) {
    // 83 characters, more than one read takes: the first 79 become a word and the remaining "NEXT"
    // is read as if it were a line of its own.
    const std::string longLine = std::string(79, 'L') + "NEXT";
    auto list = read("DATE   a remark after the word\n"
                     "  * a remark line\n"
                     "SQL*ABC\n"
                     "\n"
                     "UXR*\r\n" +
                     longLine + "\n" + "Time");
    // The remark line leaves no entry, while the empty line leaves an empty exact word. The
    // carriage return after UXR* is not kept. "Time" ends the file without a line feed, so no
    // empty word follows it.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"exact DATE", "prefix SQL", "exact ", "prefix UXR",
                                                      "exact " + std::string(79, 'L'), "exact NEXT", "exact Time"}));
    EXPECT_TRUE(list.matches("SQLDATA"));
    // A prefix entry also reserves the bare prefix, but nothing shorter and nothing that merely
    // contains it.
    EXPECT_TRUE(list.matches("SQL"));
    EXPECT_FALSE(list.matches("SQ"));
    EXPECT_FALSE(list.matches("XSQL"));
    EXPECT_FALSE(list.matches("TIME"));  // case matters
    EXPECT_FALSE(list.matches("DATE1"));
}

TEST_F(ReservedWordFile, TheReadAtTheEndOfAFileEndingWithALineFeedIsAnEmptyWord) {
    EXPECT_EQ(texts(read("DATE\n")), (std::vector<std::string>{"exact DATE", "exact "}));
    // An empty file behaves like the end after a last line feed: one read, one empty word.
    EXPECT_EQ(texts(read("")), (std::vector<std::string>{"exact "}));
}

TEST_F(ReservedWordFile, AMissingFileEndsTheRun) {
    EXPECT_THROW(Gex_AliasableObject::readReservedWords(AString(dir_ / "NONE.WRD")), CndSevereError);
    // The severe error also raises the return code of the run to 12.
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(ReservedWordFile, ShippedListReservesCobolWordsButNoAlias) {
    auto list = Gex_AliasableObject::readReservedWords(AString(ZQN_TEST_FIXTURES.c_str()) + "/../../resources/ZQNRES.WRD");
    for (const char* word : {"DATE", "TIME", "MOVE", "WORKING-STORAGE", "FILLER", "RETURN-CODE", "SQLCA", "UXRRSVCS"})
        EXPECT_TRUE(list.matches(word)) << word;
    // Exact entries are compared with the whole name, so UPDATE-X and QYZR-DATE stay free although
    // DATE is reserved.
    for (const char* name : {"CUSTOMER", "UPDATE-X", "PAYROLL", "QYZM-1", "QYZR-DATE", "QYZ-FILLER-1"})
        EXPECT_FALSE(list.matches(name)) << name;
    // Asks for more than one free name: no prefix entry may cover a stem, or every alias built on
    // it would be reserved.
    for (const char* stem : {"QYZM-", "QYZF-", "QYZP-", "QYZG-", "QYZR-", "QYZI-", "QYZ-FILLER-"})
        EXPECT_FALSE(list.reservesAllBeginningWith(stem)) << stem;
}

TEST_F(Naming, TheExamplesOfTheNamingRules) {
    control();
    Aliasable& customers = map("CUSTOMERS");
    Aliasable& date = record("DATE");
    Aliasable& sqlData = record("SQLDATA");
    Aliasable& update = process("UPDATE-X");
    Aliasable& underscore = group("A_B");
    Aliasable& leading = group("_AB");
    Aliasable& trailing = group("AB-");
    Aliasable& dashLike = group("C#D");
    Aliasable& kept = process("PAY-CALC");
    Gex_AliasableObject::aliasAll();
    struct Case { const Aliasable& object; const char* genName; bool aliased; };
    // CUSTOMERS is cut to the 8 bytes of a map. DATE and SQLDATA are reserved and get the prefix
    // of their class before the old name, while UPDATE-X gets a numbered alias. Underscore and '#'
    // become a dash inside a name; at either end they, like a dash, become Y.
    const Case cases[] = {
        {customers, "CUSTOMER", true}, {date, "QYZR-DATE", true}, {sqlData, "QYZR-SQLDATA", true},
        {update, "QYZP-1", true},      {underscore, "A-B", true}, {leading, "YAB", true},
        {trailing, "ABY", true},       {dashLike, "C-D", true},   {kept, "PAY-CALC", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object.genName_, c.genName) << c.object.name();
        EXPECT_EQ(c.object.wasAliased_, c.aliased) << c.object.name();
    }
    // One message for each changed name, in order of creation; PAY-CALC keeps its name and is not
    // mentioned.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              message(11, "CUSTOMERS CUSTOMER"), message(11, "DATE QYZR-DATE"),
                              message(11, "SQLDATA QYZR-SQLDATA"), message(11, "UPDATE-X QYZP-1"),
                              message(11, "A_B A-B"), message(11, "_AB YAB"), message(11, "AB- ABY"),
                              message(11, "C#D C-D")}));
    // A changed name is only reported and does not raise the return code.
    EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(Naming, AShortenedNameInUseBecomesAnAlias) {
    control();
    Aliasable& customer = record("CUSTOMER");
    // Cut to 8 bytes this would be CUSTOMER, which the record already uses, so the map falls back
    // to a number.
    Aliasable& customers = map("CUSTOMERS");
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(customer.genName_, "CUSTOMER");
    EXPECT_EQ(customers.genName_, "QYZM-1");
    EXPECT_EQ(messages(), (std::vector<std::string>{message(11, "CUSTOMERS QYZM-1")}));
}

TEST_F(Naming, GeneratedNamesGivenEarlierInThePassOrInAnEarlierPassAreInUse) {
    control();
    Aliasable& first = map("CUSTOMERS");
    Aliasable& second = map("CUSTOMERX");
    // 20 bytes, cut to the 18 of a record: CUSTOMER-NUMBER-LO.
    Aliasable& longRecord = record("CUSTOMER-NUMBER-LONG");
    Gex_AliasableObject::aliasAll();
    Aliasable& third = map("CUSTOMERZ");
    // Created after the first pass with exactly the name the long record was given there, so the
    // clash is with a generated name and not with an original one.
    Aliasable& local = item("CUSTOMER-NUMBER-LO", 1);
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(first.genName_, "CUSTOMER");
    EXPECT_EQ(second.genName_, "QYZM-1");  // the generated name of the first
    EXPECT_EQ(third.genName_, "QYZM-2");   // the same, given by the first pass
    // A local item colliding with the shortened name a record got in the first pass.
    EXPECT_EQ(longRecord.genName_, "CUSTOMER-NUMBER-LO");
    EXPECT_EQ(local.genName_, "QYZI-1");
}

TEST_F(Naming, AnObjectThatIsGoneIsFoundByNoNameLookup) {
    control();
    EXPECT_THROW(FailingAliasable("GONE", itemCounter_), std::runtime_error);
    // An entry left behind by the failed constructor would be found here and point to an object
    // that no longer exists.
    EXPECT_EQ(Gex_AliasableObject::findByName("GONE"), nullptr);
    Aliasable& later = item("GONE");
    EXPECT_EQ(Gex_AliasableObject::findByName("GONE"), &later);

    // Of two objects of one name the first is found; when it goes, the second.
    Aliasable& first = item("TWICE");
    Aliasable& second = item("TWICE");
    EXPECT_EQ(Gex_AliasableObject::findByName("TWICE"), &first);
    // The last but one element is the first TWICE; its reference must not be used after this.
    objects_.erase(objects_.end() - 2);
    EXPECT_EQ(Gex_AliasableObject::findByName("TWICE"), &second);
}

TEST_F(Naming, PrefixEntryTextAfterTheAsteriskIsIgnored) {
    control({"SQL*ABC"});
    Aliasable& sqlData = record("SQLDATA");
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(sqlData.genName_, "QYZR-SQLDATA");
}

TEST_F(Naming, FillersAndEmptyNamesAreNotReported) {
    control();
    // The name "*" marks a filler. Fillers are numbered in a series of their own and get
    // QYZ-FILLER- instead of the item prefix.
    Aliasable& first = item("*", 1);
    Aliasable& second = item("*", 1);
    Aliasable& unnamed = record("");
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(first.genName_, "QYZ-FILLER-1");
    EXPECT_EQ(second.genName_, "QYZ-FILLER-2");
    EXPECT_TRUE(first.isFiller_);
    EXPECT_TRUE(second.isFiller_);
    EXPECT_FALSE(first.wasAliased_);
    // An empty name must be replaced by an alias, but there is no old name to report, so
    // wasAliased_ stays false and no message appears.
    EXPECT_EQ(unnamed.genName_, "QYZR-1");
    EXPECT_FALSE(unnamed.wasAliased_);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Naming, SameNameInClassesWithoutConflictTestsIsKept) {
    control();
    // Nothing forces a change here: the name is not reserved, fits the limit and belongs to no
    // member, so a process and a group may both keep it.
    Aliasable& proc = process("CHECK");
    Aliasable& grp = group("CHECK");
    Aliasable& first = map("MAP01");
    Aliasable& second = map("MAP01");
    // The answer is fixed and stays true after the first map is renamed, so both maps get a number
    // and neither keeps MAP01.
    first.conflict = second.conflict = true;  // two maps share the name
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(proc.genName_, "CHECK");
    EXPECT_EQ(grp.genName_, "CHECK");
    EXPECT_EQ(first.genName_, "QYZM-1");
    EXPECT_EQ(second.genName_, "QYZM-2");
}

TEST_F(Naming, NamesTakenByMembersOrOtherObjectsAreAliased) {
    control();
    new Gex_Appl("PAYROLL");  // deleted with the run
    Aliasable& payroll = record("PAYROLL");
    Aliasable& takenAlias = record("QYZR-1");  // its own name is used; the first alias is not free
    Aliasable& reserved = record("TIME");
    Gex_AliasableObject::aliasAll();
    // PAYROLL is the application's name. The first attempt, QYZR-1, is the name of the next
    // record, so the search goes on to QYZR-2.
    EXPECT_EQ(payroll.genName_, "QYZR-2");  // every attempt uses a number
    EXPECT_EQ(takenAlias.genName_, "QYZR-1");
    EXPECT_EQ(reserved.genName_, "QYZR-TIME");
    // TIME became QYZR-TIME without drawing a number, so only the two attempts for PAYROLL were
    // counted.
    EXPECT_EQ(recordCounter_, 2u);
}

TEST_F(Naming, PrefixedNamesAreShortenedAndReservedNamesOutsideTheNamingPassStay) {
    control();
    Aliasable& longName = record("LONG-RESERVED-NAME");
    Aliasable& items77 = record("QYZ77-ITEMS");
    // Takes the object out of renaming, so it keeps its name although the word list reserves it.
    items77.allowed = false;
    Gex_AliasableObject::aliasAll();
    // With the prefix the name has 23 bytes; the limit is applied afterwards and leaves 18.
    EXPECT_EQ(longName.genName_, "QYZR-LONG-RESERVED");
    EXPECT_EQ(items77.genName_, "QYZ77-ITEMS");
    EXPECT_FALSE(items77.wasAliased_);
}

TEST_F(Naming, LocalItemsCollidingWithOtherNamesGetAnItemAlias) {
    control();
    record("CUSTNO");
    Aliasable& local = item("CUSTNO", 1);
    new Gex_Table("RATES");
    Aliasable& localRates = item("RATES", 1);
    Aliasable& free = item("AMOUNT", 1);
    // The numbers show the two stages: CUSTNO was created before RATES and still takes the later
    // number.
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(localRates.genName_, "QYZI-1");  // a member's name: aliased while it is named
    EXPECT_EQ(local.genName_, "QYZI-2");       // a record's name: aliased after all are named
    EXPECT_TRUE(local.wasAliased_);
    EXPECT_EQ(free.genName_, "AMOUNT");
}

TEST_F(Naming, ALocalItemMayShareTheNameOfAGlobalItem) {
    // The body is laid out first because the head stores its address; both are in place before
    // control() hands the builder to the run.
    LaidOutRecord body(builder_.image, itemMemberBodyLayout());
    body.set("bytes", 5).set("dataType", TypeCHA);  // 5 bytes of character data
    LaidOutRecord head(builder_.image, memberHeadLayout());
    head.set("body", body.address()).set("name", "CUSTNO").set("date", "").set("time", "");
    const std::uint32_t member = head.address();
    control();
    record("CUSTNO");
    new Gex_Item(member);
    Aliasable& local = item("CUSTNO", 1);
    Gex_AliasableObject::aliasAll();
    // The record CUSTNO alone would force an alias, as in the test before. The global item of the
    // same name lifts that, since a local item may share its name.
    EXPECT_EQ(local.genName_, "CUSTNO");
    EXPECT_EQ(Gex_Item::list_pAll.count, 1);
    EXPECT_EQ(objectOf<Gex_Item>(Gex_Item::list_pAll.first)->pCore()->genName(), "CUSTNO");
    // Removes the global item at the end of the test, so that it does not stay in the list of its
    // class.
    Gex_Item::deleteAll();
}

TEST_F(Naming, ReservedMemberNamesEndTheRun) {
    for (const char* kind : {"Application", "Map Group", "Table"}) {
        control();
        const std::string kindText(kind);
        if (kindText == "Application")
            new Gex_Appl("DATE");
        else if (kindText == "Map Group")
            new Gex_MapGroup("DATE");
        else
            new Gex_Table("DATE");
        // A record called DATE would get a prefix, but a member cannot be renamed: the pass stops
        // with message 17, which gives the name and the kind of member.
        EXPECT_THROW(Gex_AliasableObject::aliasAll(), CndSevereError) << kind;
        EXPECT_EQ(messages().back(), message(17, "DATE " + kindText));
        EXPECT_EQ(Condition::returnCode, 12);
        // Starts a fresh run, so the next kind is tested without the member that failed in this
        // one.
        run_.nextRun();
    }
}

TEST_F(Naming, MembersGetTheirGeneratedNames) {
    control();
    auto* appl = new Gex_Appl("PAYROLL");
    auto* table = new Gex_Table("RATES");
    Gex_AliasableObject::aliasAll();
    // A member that passes the reserved-word test takes its own name unchanged as the generated
    // one.
    EXPECT_EQ(appl->genName_, "PAYROLL");
    EXPECT_EQ(table->genName_, "RATES");
}

TEST_F(Naming, ASecondPassNamesOnlyTheNewObjects) {
    control();
    Aliasable& date = record("DATE");
    Gex_AliasableObject::aliasAll();
    Aliasable& time = record("TIME");
    Aliasable& dateAgain = record("QYZR-DATE");  // its name is in use by the first object
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(date.genName_, "QYZR-DATE");
    EXPECT_EQ(time.genName_, "QYZR-TIME");
    EXPECT_EQ(dateAgain.genName_, "QYZR-DATE");  // a name kept as it stands is not tested
    // The message for DATE appears once: the second pass leaves objects that already have a
    // generated name alone.
    EXPECT_EQ(messages(), (std::vector<std::string>{message(11, "DATE QYZR-DATE"), message(11, "TIME QYZR-TIME")}));
}

TEST_F(Naming, AReservedPrefixCoveringTheAliasesEndsTheRun) {
    control({"QYZ*"});
    // An empty name needs a numbered alias, and QYZ* reserves every one of them, so the pass must
    // end with an error instead of trying number after number.
    record("");
    EXPECT_THROW(Gex_AliasableObject::aliasAll(), CndSevereError);
    EXPECT_NE(messages().back().find("62, ZQNMBNOB"), std::string::npos);
}

TEST_F(Naming, AnAliasSearchWithoutAFreeNameStops) {
    std::vector<std::string> words;
    // QYZP-1* to QYZP-9* together cover every number, since none starts with 0. No single entry
    // covers the stem QYZP-, so a test of the stem finds nothing and the search itself needs a
    // limit.
    for (char digit = '1'; digit <= '9'; ++digit) words.push_back(std::string("QYZP-") + digit + "*");
    control(words);
    process("UPDATE-X");
    EXPECT_THROW(Gex_AliasableObject::aliasAll(), CndSevereError);
    EXPECT_NE(messages().back().find("62, ZQNMBNOB"), std::string::npos);
}

TEST_F(Naming, ShorteningAndCorrectingSingleByteNames) {
    control();
    struct Case { const char* name; const char* cut; };
    // The limit of a map is 8 bytes: nine are cut, while exactly eight stay whole.
    const Case cases[] = {{"CUSTOMERS", "CUSTOMER"}, {"SHORT", "SHORT"}, {"ABCDEFGH", "ABCDEFGH"}};
    for (const Case& c : cases) {
        AString name(c.name);
        // The object serves only to supply the limit of its class; its own name plays no part.
        map("X").cutToMaxLength(name);
        EXPECT_EQ(name, c.cut);
    }
    struct Fix { const char* name; const char* fixed; };
    // The position decides: first and last place become Y, places between become a dash. In
    // "#A#B#" the outer two turn into Y and the middle one into a dash, giving "YA-BY".
    const Fix fixes[] = {{"A_B", "A-B"}, {"_AB", "YAB"}, {"AB-", "ABY"}, {"AB_", "ABY"},
                         {"A-B", "A-B"}, {"#A#B#", "YA-BY"}, {"AB", "AB"}};
    for (const Fix& f : fixes) {
        AString name(f.name);
        Gex_AliasableObject::fixNameCharacters(name);
        EXPECT_EQ(name, f.fixed) << f.name;
    }
}

TEST_F(Naming, DoubleByteNamesAreCutAndCorrected) {
    control({"DATE"}, kHXATXMR, true, true);
    const std::string a = "\x82\x60";         // double-byte A (host X'42C1')
    const std::string katakana = "\x83\x41";  // not alphanumeric (host X'4381')
    const std::string underscore = "\x81\x51", dash = "\x81\x7C", y = "\x82\x78", mark = "\x81\x60";
    struct Cut { std::string name; std::string cut; };
    std::string tenA, tenKatakana;
    for (int i = 0; i < 10; ++i) tenA += a, tenKatakana += katakana;
    // The limit is 18 bytes, but a double-byte run also needs its two shift codes, which leaves
    // 16. Ten characters take 20 bytes, so seven are kept and the mark fills the eighth place: 14
    // + 2 = 16.
    const Cut cuts[] = {
        {tenA, tenA.substr(0, 14) + mark},          // 16 of 18 bytes; the eighth character marked
        {tenKatakana, tenKatakana.substr(0, 16)},  // not alphanumeric: no mark
        {"A" + tenA, "A" + tenA.substr(0, 14)},     // position 16 is a first byte: 15 bytes kept
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR"},
    };
    for (const Cut& c : cuts) {
        AString name(c.name);
        record("X").cutToMaxLength(name);
        EXPECT_EQ(name.str(), c.cut);
    }
    struct Fix { std::string name; std::string fixed; };
    // The same rule as for single bytes, with double-byte characters put in: dash inside, Y at
    // either end. Katakana is not alphanumeric but is no dash or underscore either, so it stays.
    const Fix fixes[] = {
        {a + underscore + a, a + dash + a},
        {underscore + a, y + a},
        {a + dash, a + y},
        {dash + a, y + a},
        {a + dash + a, a + dash + a},
        {a + katakana, a + katakana},
    };
    for (const Fix& f : fixes) {
        AString name(f.name);
        Gex_AliasableObject::fixNameCharacters(name);
        EXPECT_EQ(name.str(), f.fixed);
    }
    EXPECT_TRUE(Gex_AliasableObject::isDbcsAlphanumeric(AString(a)));
    EXPECT_FALSE(Gex_AliasableObject::isDbcsAlphanumeric(AString(katakana)));
}

TEST_F(Naming, DoubleByteNamesNeedAnAliasWhereTheyAreNotAllowed) {
    // Two double-byte characters, four bytes in all.
    const std::string name = "\x82\x60\x82\x61";
    struct Case { unsigned target; bool txmrDbcs; bool allowed; bool needsAlias; };
    // An alias is needed if the class does not allow double-byte names, whatever the target, or if
    // the target is kHXATXMR and useTxmrDbcs is off.
    const Case cases[] = {
        {kHXABATCH, false, false, true}, {kHXABATCH, false, true, false},
        {kHXATXMR, false, true, true},   {kHXATXMR, true, true, false},
    };
    for (const Case& c : cases) {
        control({"DATE"}, c.target, true, c.txmrDbcs);
        Aliasable& core = item(AString(name));
        core.dbcsAllowed = c.allowed;
        EXPECT_EQ(core.needsDbcsAlias(), c.needsAlias) << c.target << c.txmrDbcs << c.allowed;
        // A single-byte name needs no such alias under any of the four settings.
        EXPECT_FALSE(item("PLAIN").needsDbcsAlias());
        run_.nextRun();
    }
    control({"DATE"}, kHXABATCH, true);
    // An item may keep the name and a record may not, so one pass shows both outcomes for the same
    // text.
    Aliasable& kept = item(AString(name));
    Aliasable& aliased = record(AString(name));
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(kept.genName_.str(), "\x0E" + name + "\x0F");  // shift codes around the run
    EXPECT_EQ(aliased.genName_, "QYZR-1");
}

TEST_F(Naming, LookupsByNameAndGeneratedName) {
    control();
    new Gex_MapGroup("GROUP1");
    Aliasable& date = record("DATE");
    Gex_AliasableObject::aliasAll();
    EXPECT_EQ(Gex_AliasableObject::findByName("DATE"), &date);
    EXPECT_EQ(Gex_AliasableObject::findByGenName("QYZR-DATE"), &date);
    // The lookup goes by generated name only; DATE is now just the original name of the record.
    EXPECT_EQ(Gex_AliasableObject::findByGenName("DATE"), nullptr);
    EXPECT_NE(Gex_Member::findByName("GROUP1"), nullptr);
    EXPECT_EQ(Gex_Member::findByName("GROUP2"), nullptr);
    auto list = words();
    // Each name is refused for its own reason: a generated name, the name of an object, the name
    // of a member, and a reserved word that no object uses.
    EXPECT_FALSE(Gex_AliasableObject::isNameAvailable("QYZR-DATE", list));
    EXPECT_FALSE(Gex_AliasableObject::isNameAvailable("DATE", list));
    EXPECT_FALSE(Gex_AliasableObject::isNameAvailable("GROUP1", list));
    EXPECT_FALSE(Gex_AliasableObject::isNameAvailable("TIME", list));
    EXPECT_TRUE(Gex_AliasableObject::isNameAvailable("FREE", list));
}

TEST_F(ReservedWordFile, EntriesOfEveryKindAndLengthReserve) {
    // Prefix entries of different lengths beside one exact word; the last line feed adds the empty
    // word.
    auto list = read("AB*\nQYZM-1*\nX*\nMOVE\n");
    struct Case { const char* name; bool reserved; };
    const Case names[] = {
        {"ABC", true},     {"AB", true},     {"A", false},      {"XRAY", true}, {"X", true},
        {"QYZM-17", true}, {"QYZM-2", false}, {"QYZM-", false}, {"MOVE", true}, {"MOVES", false},
        {"MOV", false},    {"", true},  // the empty word the last line feed reads
    };
    for (const Case& c : names) EXPECT_EQ(bool(list.matches(c.name)), c.reserved) << c.name;
    // A stem is covered only if a prefix entry is as short as the stem or shorter and begins it:
    // AB* covers "ABC-", but not "A", which still leaves names such as AC free. QYZM-1* does not
    // cover "QYZM-", and the exact word MOVE covers no stem.
    const Case stems[] = {{"QYZM-1", true}, {"QYZM-", false}, {"ABC-", true}, {"A", false}, {"X-", true}, {"MOVE", false}};
    for (const Case& c : stems) EXPECT_EQ(list.reservesAllBeginningWith(c.name), c.reserved) << c.name;
}
