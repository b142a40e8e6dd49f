// The map group member: its maps and device areas.
#pragma once

#include "model/base.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Gex_MapGroup : public Gex_Member {
public:
    explicit Gex_MapGroup(const AString& name);

    static Gex_MapGroup* find(const AString& name);
    static void deleteAll();


    static sequence class_list;
};
