#include "templates/template_families.h"

#include "services/module.h"
#include "templates/host_unit.h"

// The operations of the HXB and RXMDS families are not written yet: until they are, each of
// theirs below writes nothing and answers true, so a run goes through its tasks without any
// companion part. Member destruction closes the streams and releases the texts, the last
// declared first.

// The unit of the host managers and their interpreter.
Module hostUnit("ZQNSPHST", "H6");

Host_TemplateMgr::~Host_TemplateMgr() = default;

void Host_TemplateMgr::resetLinkEditTemplate() {
    linkEditTemplateName = AString();
    resolvePath(path_Templates, linkEditDir);
}

JRW_TemplateMgr::~JRW_TemplateMgr() = default;

HXABATCH_TemplateMgr::~HXABATCH_TemplateMgr() = default;

HXATXMR_TemplateMgr::~HXATXMR_TemplateMgr() = default;

QDBVS_TemplateMgr::~QDBVS_TemplateMgr() = default;

QDBBMP_TemplateMgr::~QDBBMP_TemplateMgr() = default;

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
