/*
 * Redirects the text that conditions write into a pipe so that a test can read it back. The
 * constructor hands the write end to Condition, and raw() moves whatever has arrived into seen_.
 * lines() and severe() both work on that accumulated text, so reading never loses earlier
 * messages.
 */
#include "tests/support/message_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/condition.h"

MessageCapture::MessageCapture() {
    int ends[2];
    if (pipe(ends) == 0) {
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        // Without O_NONBLOCK the read loop in raw() would wait forever on a drained pipe, because
        // this object keeps the write end open.
        fcntl(readEnd_, F_SETFL, O_NONBLOCK);
    }
    Condition::setup(writeEnd_);
    Condition::returnCode = 0;
}

MessageCapture::~MessageCapture() {
    Condition::setup(0);
    close(readEnd_);
    close(writeEnd_);
}

std::string MessageCapture::raw() {
    char buffer[4096];
    for (ssize_t n; (n = read(readEnd_, buffer, sizeof buffer)) > 0;) seen_.append(buffer, static_cast<std::size_t>(n));
    return seen_;
}

std::vector<std::string> MessageCapture::lines() {
    std::vector<std::string> out;
    std::string all = raw();
    for (std::size_t begin = 0; begin < all.size();) {
        std::size_t end = all.find("\r\n", begin);
        if (end == std::string::npos) end = all.size();
        out.push_back(all.substr(begin, end - begin));
        begin = end + 2;
    }
    return out;
}

std::string MessageCapture::severe(const std::function<void()>& action) {
    const std::size_t before = raw().size();
    EXPECT_THROW(action(), CndSevereError);
    return raw().substr(before);
}
