#include "templates/template_families.h"

#include "services/module.h"
#include "templates/host_unit.h"

// What the host managers share. Member destruction closes the streams and releases the texts,
// the last declared first.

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
