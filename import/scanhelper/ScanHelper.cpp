// gmhome-scan: one SANE session in a process of its own. A scanner backend is outside code that
// may hang or crash; here it can take only this process with it, and the program, which waits
// for the answer with a bound, ends this process when it falls silent.
//
//   gmhome-scan PARENT list            the scanners SANE finds: one Devices record
//   gmhome-scan PARENT scan [DEVICE]   a scan (empty: the first scanner found): Alive records
//                                      while the scan goes on, then one Scan record
//
// PARENT is the program's process id: the helper ends with the program (see EndWithParent).
// The records (import/ScanWire.h) go to the standard output as it was at the start; the
// backends' own output goes to the standard error.
#include <sane/sane.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>

#include "import/ScanWire.h"

using namespace gmh::imports;

namespace {

static_assert(SANE_FRAME_GRAY == 0 && SANE_FRAME_RGB == 1 && SANE_FRAME_BLUE == 4, "ScanFrame::format is SANE's code");

// A backend blocked in a call would keep this process, and the scanner, for good once the
// program has gone: the kernel kills it when its parent ends. SIGKILL, since a backend may catch
// or block a gentler signal, and with the program gone nothing here is worth finishing. The
// parent may have ended before the signal was asked for (this process then already has another
// parent), so the parent the program named is checked once the signal is in place.
bool EndWithParent(std::string_view parent)
{
    pid_t named = 0;
    const auto [end, error] = std::from_chars(parent.data(), parent.data() + parent.size(), named);
    if (error != std::errc() || end != parent.data() + parent.size() || named <= 1)
        return false;
    return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == named;
}

// The program's end of the pipe, kept apart from file descriptor 1 so that nothing a backend
// prints can be taken for a record. Close-on-exec keeps it out of every program a backend
// executes. A backend that forks without exec (a reader process of its own) leaves a copy in the
// child, which holds the pipe open until it ends too. That does not hold up the program, which
// never waits for the pipe's end: it stops at the answer, at this process's own end (it watches
// the process, not the pipe), after its silence limit, or on Cancel, and then kills this process
// only. The child is not bound by this process's parent-death signal either (a fork clears it):
// it lives on until the backend's own code ends it.
class Answer {
public:
    Answer() : fd_(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)) { dup2(STDERR_FILENO, STDOUT_FILENO); }
    ~Answer() { close(); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    void send(const std::vector<uint8_t>& bytes)
    {
        size_t done = 0;
        while (fd_ >= 0 && done < bytes.size()) {
            const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(1);   // the program has gone: nobody waits for the answer
            done += static_cast<size_t>(n);
        }
    }
    // The program has its answer; what the backend does afterwards no longer keeps it waiting.
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class SaneSession {
public:
    SaneSession() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        if (ok_)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// An open device; a scan in progress is cancelled before it is closed.
class SaneDevice {
public:
    explicit SaneDevice(const std::string& name)
    {
        if (sane_open(name.c_str(), &handle_) != SANE_STATUS_GOOD)
            handle_ = nullptr;
    }
    ~SaneDevice()
    {
        if (handle_) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;
    SANE_Handle handle() const { return handle_; }

private:
    SANE_Handle handle_ = nullptr;
};

std::string Text(SANE_String_Const s) { return s ? std::string(s) : std::string(); }

std::vector<ScannerDevice> Devices()
{
    std::vector<ScannerDevice> devices;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    for (const SANE_Device** d = list; *d; ++d)
        devices.push_back({Text((*d)->name), Text((*d)->vendor), Text((*d)->model), Text((*d)->type)});
    return devices;
}

// Reads one frame after sane_start; the status that ended it (GOOD for a whole frame).
SANE_Status ReadFrame(SANE_Handle h, size_t alreadyRead, ScanFrame& frame, Answer& answer)
{
    SANE_Parameters p{};
    if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD)
        return SANE_STATUS_INVAL;
    frame = {p.format, p.last_frame != SANE_FALSE, p.bytes_per_line, p.pixels_per_line, p.lines, p.depth, {}};
    std::array<SANE_Byte, 32768> buffer{};
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(h, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
        answer.send(EncodeAlive());
        if (status == SANE_STATUS_EOF)
            return SANE_STATUS_GOOD;
        if (status != SANE_STATUS_GOOD)
            return status;
        if (length < 0 || alreadyRead + frame.data.size() + static_cast<size_t>(length) > kScanLimitBytes)
            return SANE_STATUS_NO_MEM;
        frame.data.insert(frame.data.end(), buffer.begin(), buffer.begin() + length);
    }
}

// The frames of one picture: one gray or color frame, or one frame for each color.
SANE_Status ReadFrames(SANE_Handle h, std::vector<ScanFrame>& frames, Answer& answer)
{
    size_t read = 0;
    for (uint32_t pass = 0; pass < kMostScanFrames; ++pass) {
        const SANE_Status started = sane_start(h);
        answer.send(EncodeAlive());
        if (started != SANE_STATUS_GOOD)
            return started;
        ScanFrame frame;
        const SANE_Status status = ReadFrame(h, read, frame, answer);
        if (status != SANE_STATUS_GOOD)
            return status;
        read += frame.data.size();
        const bool last = frame.last || frame.format == SANE_FRAME_GRAY || frame.format == SANE_FRAME_RGB;
        frames.push_back(std::move(frame));
        if (last)
            break;
    }
    return SANE_STATUS_GOOD;
}

void Scan(std::string name, Answer& answer)
{
    SaneSession sane;
    if (!sane.ok()) {
        answer.send(EncodeScan({ScanOutcome::NoScanner, {}}));
        return;
    }
    if (name.empty()) {
        const auto devices = Devices();
        if (devices.empty()) {
            answer.send(EncodeScan({ScanOutcome::NoScanner, {}}));
            return;
        }
        name = devices.front().name;
    }
    SaneDevice scanner(name);
    ScanReply reply;
    if (scanner.handle()) {
        const SANE_Status status = ReadFrames(scanner.handle(), reply.frames, answer);
        reply.outcome = status == SANE_STATUS_GOOD      ? ScanOutcome::Scanned
                        : status == SANE_STATUS_CANCELLED ? ScanOutcome::Cancelled
                                                          : ScanOutcome::Failed;
    }
    if (reply.outcome != ScanOutcome::Scanned)
        reply.frames.clear();
    // Sent before the device is cancelled and closed: the outcome is known once reading has
    // ended, and a backend that then hangs keeps only this process.
    answer.send(EncodeScan(reply));
    answer.close();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 2 ? argv[2] : "";
    if (command != "list" && command != "scan")
        return 2;
    if (!EndWithParent(argv[1]))
        return 1;
    Answer answer;
    if (command == "list") {
        SaneSession sane;
        answer.send(EncodeDevices(sane.ok() ? Devices() : std::vector<ScannerDevice>{}));
        answer.close();
    } else {
        Scan(argc > 3 ? argv[3] : "", answer);
    }
    return 0;
}
