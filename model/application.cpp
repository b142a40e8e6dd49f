#include "model/application.h"

sequence Gex_Appl::class_list{};

Gex_Appl::Gex_Appl(const AString& name) : Gex_Member(name) { class_list.addAsLast(new ObjectNode<Gex_Appl>(this)); }

Gex_Appl* Gex_Appl::find(const AString& name) { return findByName<Gex_Appl>(class_list, name); }

void Gex_Appl::deleteAll() { deleteObjects<Gex_Appl>(class_list); }
