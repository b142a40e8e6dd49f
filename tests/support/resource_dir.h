// Points the resource-module search at a folder for the life of the object.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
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

// Data files named by a definition are searched along DPATH, in the resources beside the tests,
// for the life of the object.
class ResourcesOnDpath {
public:
    ResourcesOnDpath() {
        if (const char* old = std::getenv("DPATH")) saved_ = old;
        // As zqngen finds them: the resources beside the program, then its build-part templates.
        const std::filesystem::path resources = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
        setenv("DPATH", (resources.string() + ":" + (resources / "templates").string()).c_str(), 1);
    }
    ~ResourcesOnDpath() {
        if (saved_)
            setenv("DPATH", saved_->c_str(), 1);
        else
            unsetenv("DPATH");
    }

private:
    std::optional<std::string> saved_;
};
