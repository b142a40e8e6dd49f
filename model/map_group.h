// The map group member: its maps and device areas.
#pragma once

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_MapGroup {
public:
    explicit Gex_MapGroup(const AString& name);
    virtual ~Gex_MapGroup() = default;

    static Gex_MapGroup* find(const AString& name);
    static void deleteAll();

    const AString& gexName() const { return name_; }

    static sequence class_list;

private:
    AString name_;
};
