#include "rfcommlinkprovider.h"

#include "serialportprofile.h"

#include <mutex>

namespace {

// Not a QMutex: ThreadSanitizer does not see the futex a QMutex of an uninstrumented Qt waits on.
std::mutex providerMutex;

QSharedPointer<RfcommLinkProvider> &currentProvider()
{
    static QSharedPointer<RfcommLinkProvider> provider;
    return provider;
}

} // namespace

RfcommLinkProvider::~RfcommLinkProvider() = default;

QSharedPointer<RfcommLinkProvider> RfcommLinkProvider::instance()
{
    std::lock_guard<std::mutex> locker(providerMutex);
    QSharedPointer<RfcommLinkProvider> &provider = currentProvider();
    if (!provider)
        provider = SerialPortProfile::instance();
    return provider;
}

void RfcommLinkProvider::setInstance(const QSharedPointer<RfcommLinkProvider> &provider)
{
    std::lock_guard<std::mutex> locker(providerMutex);
    currentProvider() = provider;
}
