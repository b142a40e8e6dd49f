// The unit of the template-manager framework and the DKWTXMR manager, shared by the files that
// hold them (templates/template_mgr.cpp, dkwtxmr_family.cpp).
#pragma once

#include "services/module.h"

extern Module frameworkUnit;
