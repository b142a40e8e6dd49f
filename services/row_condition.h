// The condition of a row in a table of lines. A writer numbers the facts it knows about what it
// writes (the map has variables, the program is segmented, the file is keyed) and states each
// fact once; a row's condition combines them with NOT, AND and OR, so that a table says
// `!kMessageField` or `kSegmented || kSwitchable` instead of keeping a negated twin of every fact
// and the same mask on row after row:
//
//     constexpr When kVariables = When::fact(0);
//     constexpr When kGroupEdit = When::fact(1);
//     constexpr When kEditsOfGroup = kVariables && kGroupEdit;     // a named predicate
//     constexpr Row kEdits[] = {
//         {Targets::all, kEditsOfGroup && !kMessageField, col(20), "IF QYZMNO-ERROR"},
//     };
//     writeRows(module, kEdits, fills, factIf(map.hasVars, kVariables) | ...);
//
// The facts a writer passes are the bits of those that hold. A condition is kept as a few
// alternatives, each a set of facts that must hold and a set that must not; it holds when one of
// its alternatives does. The operators build that form at compile time; a condition with more
// alternatives than a row keeps does not compile in a constexpr table.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

class When {
public:
    // Every row without a condition: it always applies.
    constexpr When() : count_(1) {}
    // The mask form of a condition: every bit of it must be among the writer's facts.
    constexpr When(std::uint32_t allOf) : count_(1) { terms_[0].all = allOf; }  // NOLINT(google-explicit-constructor)
    // A truth value is no condition: `!kBit` or `kA || kB` on plain bit masks would silently
    // become "always" or "fact 0".
    template <class T>
        requires std::same_as<T, bool>
    When(T) = delete;

    // Fact number `n` (0 to 31) of the writer's own.
    static constexpr When fact(unsigned n) { return When(std::uint32_t{1} << n); }
    // The row that never applies: no alternative.
    static constexpr When never() {
        When w;
        w.count_ = 0;
        return w;
    }

    // Whether the condition holds when exactly the facts whose bits are in `facts` hold.
    constexpr bool holds(std::uint32_t facts) const {
        for (unsigned i = 0; i < count_; ++i)
            if (terms_[i].holds(facts)) return true;
        return false;
    }
    // The facts the condition requires to hold: the bit of a single fact, for the set of facts
    // a writer passes.
    constexpr std::uint32_t bits() const { return count_ == 1 ? terms_[0].all : 0; }

    friend constexpr When operator||(const When& a, const When& b) {
        Alternatives list(a);
        for (unsigned i = 0; i < b.count_; ++i) list.add(b.terms_[i]);
        return list.when();
    }
    // (A1 or A2 ...) and (B1 or B2 ...) is the alternative of every Ai and Bj.
    friend constexpr When operator&&(const When& a, const When& b) {
        Alternatives list;
        for (unsigned i = 0; i < a.count_; ++i)
            for (unsigned j = 0; j < b.count_; ++j) list.add(a.terms_[i] && b.terms_[j]);
        return list.when();
    }
    // not (A1 or A2 ...) is (not A1) and (not A2) ..., where "not A" is one alternative per
    // fact of A: that fact turned round.
    friend constexpr When operator!(const When& a) {
        When w;
        for (unsigned i = 0; i < a.count_; ++i) {
            Alternatives notTerm;
            const Term& t = a.terms_[i];
            for (unsigned bit = 0; bit < 32; ++bit) {
                const std::uint32_t b = std::uint32_t{1} << bit;
                if ((t.all & b) != 0) notTerm.add(Term{0, b});
                if ((t.none & b) != 0) notTerm.add(Term{b, 0});
            }
            w = w && notTerm.when();
        }
        return w;
    }
    friend constexpr bool operator==(const When&, const When&) = default;

private:
    static constexpr unsigned kMaxTerms = 4;

    // Every fact of `all` holds and none of `none`.
    struct Term {
        std::uint32_t all = 0;
        std::uint32_t none = 0;
        constexpr bool holds(std::uint32_t facts) const { return (facts & all) == all && (facts & none) == 0; }
        constexpr bool neverHolds() const { return (all & none) != 0; }
        // Whether this term asks for no more than `other`, so that it holds wherever that one does.
        constexpr bool covers(const Term& other) const {
            return (all & ~other.all) == 0 && (none & ~other.none) == 0;
        }
        friend constexpr Term operator&&(const Term& a, const Term& b) { return Term{a.all | b.all, a.none | b.none}; }
        friend constexpr bool operator==(const Term&, const Term&) = default;
    };

    // The alternatives while an operator combines two conditions, with room for the products
    // that its simplification brings back to what a row keeps.
    struct Alternatives {
        std::array<Term, 32> terms{};
        unsigned count = 0;
        constexpr Alternatives() = default;
        constexpr explicit Alternatives(const When& w) {
            for (unsigned i = 0; i < w.count_; ++i) add(w.terms_[i]);
        }
        // Adds an alternative, keeping the list short: one that can never hold, or that another
        // one already covers, adds nothing; those it covers go.
        constexpr void add(const Term& t) {
            if (t.neverHolds()) return;
            for (unsigned i = 0; i < count; ++i)
                if (terms[i].covers(t)) return;
            unsigned kept = 0;
            for (unsigned i = 0; i < count; ++i)
                if (!t.covers(terms[i])) terms[kept++] = terms[i];
            count = kept;
            if (count == terms.size()) throw "a row condition with too many alternatives";
            terms[count++] = t;
        }
        constexpr When when() const {
            if (count > kMaxTerms) throw "a row condition with more alternatives than a row keeps";
            When w = never();
            for (unsigned i = 0; i < count; ++i) w.terms_[i] = terms[i];
            w.count_ = count;
            return w;
        }
    };

    std::array<Term, kMaxTerms> terms_{};
    unsigned count_ = 0;
};

// The bit of `fact` when it holds, for the facts a writer passes.
constexpr std::uint32_t factIf(bool holds, When fact) { return holds ? fact.bits() : 0; }
