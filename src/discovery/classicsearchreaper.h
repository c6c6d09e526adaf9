#ifndef CLASSICSEARCHREAPER_H
#define CLASSICSEARCHREAPER_H

#include <QtGlobal>

class BluetoothWorker;
class QThread;

// Deletes a classic search whose back end has gone while a pass was still out. Nothing waits for
// such a pass, as it may be waiting for a stalled BlueZ: the search is deleted in the main thread
// once its thread has finished, or when the application object goes, whichever comes first; then
// all the passes still out get one bound together.
class ClassicSearchReaper
{
public:
    // Takes both; the worker has been told to stop and the thread to quit.
    static void adopt(QThread *thread, BluetoothWorker *worker);

private:
    static void reap(quint64 number);
    static void reapAtExit();
};

#endif // CLASSICSEARCHREAPER_H
