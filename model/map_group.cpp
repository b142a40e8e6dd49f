#include "model/map_group.h"

sequence Gex_MapGroup::class_list{};

Gex_MapGroup::Gex_MapGroup(const AString& name) : Gex_Member(name) { class_list.addAsLast(new ObjectNode<Gex_MapGroup>(this)); }

Gex_MapGroup* Gex_MapGroup::find(const AString& name) { return findByName<Gex_MapGroup>(class_list, name); }

void Gex_MapGroup::deleteAll() { deleteObjects<Gex_MapGroup>(class_list); }
