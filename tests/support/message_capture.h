// Catches the message lines that conditions write to the message handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

class MessageCapture {
public:
    // Points the message handle at a pipe and resets the return code.
    MessageCapture();
    ~MessageCapture();
    // The write end of the pipe.
    int handle() const { return writeEnd_; }
    // Everything written so far, as raw bytes.
    std::string raw();
    // The lines written so far, each without its CR LF.
    std::vector<std::string> lines();
    // The messages the action writes; the action must end the run with a severe condition
    // (the test fails otherwise).
    std::string severe(const std::function<void()>& action);

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::string seen_;
};
