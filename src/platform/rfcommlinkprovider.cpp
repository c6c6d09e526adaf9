/*
 * Keeps the process-wide link provider, which is SerialPortProfile's instance unless setInstance()
 * has put another in place.
 */
#include "rfcommlinkprovider.h"

#include "replaceableinstance.h"
#include "serialportprofile.h"

namespace {

ReplaceableInstance<RfcommLinkProvider> &installed()
{
    // Built on first use; C++ runs this initialisation once even when several threads arrive
    // together.
    static ReplaceableInstance<RfcommLinkProvider> installed(
            []() -> QSharedPointer<RfcommLinkProvider> { return SerialPortProfile::instance(); });
    return installed;
}

} // namespace

RfcommLinkProvider::~RfcommLinkProvider() = default;

QSharedPointer<RfcommLinkProvider> RfcommLinkProvider::instance()
{
    return installed().instance();
}

void RfcommLinkProvider::setInstance(const QSharedPointer<RfcommLinkProvider> &provider)
{
    installed().setInstance(provider);
}
