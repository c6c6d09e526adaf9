// Preloaded into virtual-gps to make one terminal call fail, as it can for a descriptor that is
// not a terminal any more or a /dev/pts that is not mounted.
#include <cerrno>
#include <termios.h>
#include <unistd.h>

extern "C" {

#if defined(FAIL_TTYNAME)
char *ttyname(int)
{
    errno = ENODEV;
    return nullptr;
}
#elif defined(FAIL_TCGETATTR)
int tcgetattr(int, struct termios *)
{
    errno = EIO;
    return -1;
}
#endif

} // extern "C"
