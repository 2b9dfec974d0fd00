#pragma once
// Tells which entries of one folder were opened while it lives (through inotify), so that a test
// can show a reader never opened what it must refuse unopened: a pipe, whose open would wait for a
// writer, or a file longer than its bound. An entry reached through a symbolic link to another
// folder is not seen.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace gmh::test {

class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(fd_, 0) << "no inotify";
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_OPEN), 0) << folder;
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The names of the entries opened since the watch began or since the last call.
    std::set<std::string> opened()
    {
        std::set<std::string> names;
        alignas(inotify_event) char events[4096];
        ssize_t n = 0;
        while ((n = ::read(fd_, events, sizeof events)) > 0)
            for (size_t at = 0; at < static_cast<size_t>(n);) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0)
                    names.insert(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return names;
    }

private:
    int fd_;
};

} // namespace gmh::test
