#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include "scripted_encoder_os.h"

namespace scripted {

int ProcessId() { return _getpid(); }

void UseBinaryOutput() { _setmode(1, _O_BINARY); }

long WriteSome(const char* bytes, std::size_t size)
{
    const unsigned int chunk = size > (1u << 20) ? (1u << 20) : static_cast<unsigned int>(size);
    return _write(1, bytes, chunk);
}

void CloseOutput()
{
    // The program that reads us usually hands one pipe handle to both: it is closed once.
    const intptr_t output = _get_osfhandle(1);
    const intptr_t error = _get_osfhandle(2);
    _close(1);
    if (error != output) _close(2);
}

void Stall()
{
    for (;;) Sleep(INFINITE);
}

void EndFromOutside(int number)
{
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(number));
    Stall();
}

}  // namespace scripted
