#include "model/table.h"

sequence Gex_Table::class_list{};

Gex_Table::Gex_Table(const AString& name) : Gex_MemberSymbol(name) { class_list.addAsLast(new ObjectNode<Gex_Table>(this)); }

Gex_Table* Gex_Table::find(const AString& name) { return findByName<Gex_Table>(class_list, name); }

void Gex_Table::deleteAll() { deleteObjects<Gex_Table>(class_list); }
