#ifndef TERMINALDESCRIPTOR_H
#define TERMINALDESCRIPTOR_H

#include <QtGlobal>

// What the system says of an open terminal's descriptor, beyond what QSerialPort tells.
class TerminalDescriptor
{
public:
    // The far end hung up, the device went away, or the descriptor is not open: reading it will
    // never give input again.
    static bool isGone(qintptr descriptor);
};

#endif // TERMINALDESCRIPTOR_H
