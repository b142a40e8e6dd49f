// An application made for a test and put in writing, as a GenAppl task holds its application
// from the start of its analysis to its last part. The application is deleted with the class
// list at the run's end; it stays in writing until the next one is made or the holder ends.
#pragma once

#include <optional>

#include "model/application.h"
#include "services/program_in_writing.h"

class ApplicationInWriting {
public:
    Gex_Appl& make(const char* name) { return hold(*new Gex_Appl(AString(name))); }  // deleted with the class list
    // An application the test made itself.
    Gex_Appl& hold(Gex_Appl& appl) {
        writing_.reset();
        writing_.emplace(appl);
        return appl;
    }

private:
    std::optional<WritingProgram> writing_;
};
