// Points the resource-module search at a folder for the life of the object.
#pragma once

#include <cstdlib>
#include <string>
#include "tests/support/test_paths.h"

class ResourceDir {
public:
    explicit ResourceDir(const std::string& directory) {
        if (const char* old = std::getenv("ZQN_RESOURCES")) saved_ = old, hadOld_ = true;
        setenv("ZQN_RESOURCES", directory.c_str(), 1);
    }
    ~ResourceDir() {
        if (hadOld_)
            setenv("ZQN_RESOURCES", saved_.c_str(), 1);
        else
            unsetenv("ZQN_RESOURCES");
    }
    static std::string fixtures() { return std::string(ZQN_TEST_FIXTURES) + "/resources"; }

private:
    std::string saved_;
    bool hadOld_ = false;
};
