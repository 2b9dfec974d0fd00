// A SANE backend of the tests' own, "standin": one device, "standin:0", that scans a 16 x 12
// picture of 8-bit gray 0x80 in one frame. The environment makes it misbehave as real backends
// have been seen to:
//   SANE_STANDIN_HANG=<call>        that call never returns (get_devices, open, start, read,
//                                   cancel, close, exit)
//   SANE_STANDIN_READ_CANCELLED=1   a read reports that the scan was cancelled
#include <sane/sane.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 12;

SANE_Device device{"0", "Stand-in", "Hanging", "virtual device"};
const SANE_Device* devices[] = {&device, nullptr};
int handle = 0;
int sent = 0;

void HangIn(const char* call)
{
    const char* hang = std::getenv("SANE_STANDIN_HANG");
    if (hang && std::strcmp(hang, call) == 0)
        for (;;)
            pause();
}

} // namespace

extern "C" {

SANE_Status sane_standin_init(SANE_Int* version, SANE_Auth_Callback)
{
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_standin_exit() { HangIn("exit"); }

SANE_Status sane_standin_get_devices(const SANE_Device*** list, SANE_Bool)
{
    HangIn("get_devices");
    *list = devices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_standin_open(SANE_String_Const name, SANE_Handle* h)
{
    HangIn("open");
    if (name[0] && std::strcmp(name, "0") != 0)
        return SANE_STATUS_INVAL;
    *h = &handle;
    return SANE_STATUS_GOOD;
}

void sane_standin_close(SANE_Handle) { HangIn("close"); }

const SANE_Option_Descriptor* sane_standin_get_option_descriptor(SANE_Handle, SANE_Int) { return nullptr; }

SANE_Status sane_standin_control_option(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*)
{
    return SANE_STATUS_INVAL;
}

SANE_Status sane_standin_get_parameters(SANE_Handle, SANE_Parameters* p)
{
    *p = {SANE_FRAME_GRAY, SANE_TRUE, kWidth, kWidth, kHeight, 8};
    return SANE_STATUS_GOOD;
}

SANE_Status sane_standin_start(SANE_Handle)
{
    HangIn("start");
    sent = 0;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_standin_read(SANE_Handle, SANE_Byte* data, SANE_Int max, SANE_Int* length)
{
    HangIn("read");
    *length = 0;
    if (const char* c = std::getenv("SANE_STANDIN_READ_CANCELLED"); c && *c == '1')
        return SANE_STATUS_CANCELLED;
    if (sent >= kWidth * kHeight)
        return SANE_STATUS_EOF;
    *length = max < kWidth * kHeight - sent ? max : kWidth * kHeight - sent;
    std::memset(data, 0x80, static_cast<size_t>(*length));
    sent += *length;
    return SANE_STATUS_GOOD;
}

void sane_standin_cancel(SANE_Handle) { HangIn("cancel"); }

SANE_Status sane_standin_set_io_mode(SANE_Handle, SANE_Bool) { return SANE_STATUS_UNSUPPORTED; }

SANE_Status sane_standin_get_select_fd(SANE_Handle, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }

} // extern "C"
