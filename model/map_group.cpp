#include "model/map_group.h"

sequence Gex_MapGroup::class_list{};

Gex_MapGroup::Gex_MapGroup(const AString& name) : name_(name) { class_list.addAsLast(new ObjectNode<Gex_MapGroup>(this)); }

Gex_MapGroup* Gex_MapGroup::find(const AString& name) { return findByGexName<Gex_MapGroup>(class_list, name); }

void Gex_MapGroup::deleteAll() { deleteObjects<Gex_MapGroup>(class_list); }
