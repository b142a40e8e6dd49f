#include "templates/template_families.h"

#include "services/module.h"
#include "templates/host_unit.h"

// The operations of the families other than HXA (and the HXA map-group and table adds) are not
// written yet: until they are, every operation below writes nothing and answers true, so a run
// goes through its tasks without any companion part. Member destruction closes the streams and
// releases the texts, the last declared first.

// The unit of the host managers and their interpreter.
Module hostUnit("ZQNSPHST", "H6");

Host_TemplateMgr::~Host_TemplateMgr() = default;

// DKWTXMR_TemplateMgr: the family's templates are not processed yet; nothing is written.
DKWTXMR_TemplateMgr::~DKWTXMR_TemplateMgr() = default;
ABoolean DKWTXMR_TemplateMgr::open() { return true; }
ABoolean DKWTXMR_TemplateMgr::close() { return true; }
ABoolean DKWTXMR_TemplateMgr::add(const Gex_Appl*) { return true; }
ABoolean DKWTXMR_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean DKWTXMR_TemplateMgr::add(const Gex_Table*) { return true; }
ABoolean DKWTXMR_TemplateMgr::processTemplate(const AString&, const char*, const AString&, OutputFile&) {
    return true;
}



// JRW_TemplateMgr: the map-group and table parts are not written yet.
JRW_TemplateMgr::~JRW_TemplateMgr() = default;
ABoolean JRW_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean JRW_TemplateMgr::add(const Gex_Table*) { return true; }

// HXABATCH_TemplateMgr: the map-group and table parts are not written yet.
HXABATCH_TemplateMgr::~HXABATCH_TemplateMgr() = default;
ABoolean HXABATCH_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean HXABATCH_TemplateMgr::add(const Gex_Table*) { return true; }

// HXATXMR_TemplateMgr: the map-group and table parts are not written yet.
HXATXMR_TemplateMgr::~HXATXMR_TemplateMgr() = default;
ABoolean HXATXMR_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean HXATXMR_TemplateMgr::add(const Gex_Table*) { return true; }

// QDBVS_TemplateMgr: the map-group and table parts are not written yet.
QDBVS_TemplateMgr::~QDBVS_TemplateMgr() = default;
ABoolean QDBVS_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean QDBVS_TemplateMgr::add(const Gex_Table*) { return true; }

// QDBBMP_TemplateMgr: the map-group and table parts are not written yet.
QDBBMP_TemplateMgr::~QDBBMP_TemplateMgr() = default;
ABoolean QDBBMP_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean QDBBMP_TemplateMgr::add(const Gex_Table*) { return true; }

// HXB_TemplateMgr: the family's templates are not processed yet; nothing is written.
HXB_TemplateMgr::~HXB_TemplateMgr() = default;
ABoolean HXB_TemplateMgr::open() { return true; }
ABoolean HXB_TemplateMgr::close() { return true; }

// HXBBATCH_TemplateMgr: the family's templates are not processed yet; nothing is written.
HXBBATCH_TemplateMgr::~HXBBATCH_TemplateMgr() = default;
ABoolean HXBBATCH_TemplateMgr::add(const Gex_Appl*) { return true; }
ABoolean HXBBATCH_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean HXBBATCH_TemplateMgr::add(const Gex_Table*) { return true; }

// HXBTXMR_TemplateMgr: the family's templates are not processed yet; nothing is written.
HXBTXMR_TemplateMgr::~HXBTXMR_TemplateMgr() = default;
ABoolean HXBTXMR_TemplateMgr::add(const Gex_Appl*) { return true; }
ABoolean HXBTXMR_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean HXBTXMR_TemplateMgr::add(const Gex_Table*) { return true; }

// ZV_TemplateMgr: the family's templates are not processed yet; nothing is written.
ZV_TemplateMgr::~ZV_TemplateMgr() = default;
ABoolean ZV_TemplateMgr::open() { return true; }
ABoolean ZV_TemplateMgr::close() { return true; }
ABoolean ZV_TemplateMgr::add(const Gex_Appl*) { return true; }

// ZV_Tran_TemplateMgr: the family's templates are not processed yet; nothing is written.
ZV_Tran_TemplateMgr::~ZV_Tran_TemplateMgr() = default;
ABoolean ZV_Tran_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean ZV_Tran_TemplateMgr::add(const Gex_Table*) { return true; }

// RXMDS_TemplateMgr: the family's templates are not processed yet; nothing is written.
RXMDS_TemplateMgr::~RXMDS_TemplateMgr() = default;
ABoolean RXMDS_TemplateMgr::open() { return true; }
ABoolean RXMDS_TemplateMgr::close() { return true; }
ABoolean RXMDS_TemplateMgr::add(const Gex_Appl*) { return true; }
ABoolean RXMDS_TemplateMgr::add(const Gex_MapGroup*) { return true; }
ABoolean RXMDS_TemplateMgr::add(const Gex_Table*) { return true; }
ABoolean RXMDS_TemplateMgr::processTemplate(const AString&, const char*, const AString&, OutputFile&) {
    return true;
}
