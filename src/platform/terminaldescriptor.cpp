/*
 * Polls the descriptor with a zero timeout, so it answers at once, and retries when a signal
 * interrupts.
 */
#include "terminaldescriptor.h"

#include <cerrno>
#include <poll.h>

bool TerminalDescriptor::isGone(qintptr descriptor)
{
    if (descriptor < 0)
        return true;
    pollfd state {int(descriptor), POLLIN, 0};
    int ready;
    while ((ready = ::poll(&state, 1, 0)) < 0 && errno == EINTR) { }
    return ready < 0 || (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
