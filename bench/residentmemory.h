#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

// The process's resident memory in MB from a field of /proc/self/status: "VmRSS:" now, "VmHWM:"
// the peak since the last resetPeakResident(); 0 where it cannot be read.
double residentMegabytes(const char *field);
void resetPeakResident();

#endif // RESIDENTMEMORY_H
