/*
 * Joins a feed to Qt's NMEA position source: sentences flow through the feed's pipe into the base
 * class, while the feed's state changes become position errors. Starting or requesting goes to the
 * base class first and opens the link second. Qt 6 keeps the error in the base class, Qt 5 in
 * m_error.
 */
#include "devicepositionsource.h"

#include "devicefeed.h"

DevicePositionSource::DevicePositionSource(DeviceFeed *feed, QObject *parent)
    : QNmeaPositionInfoSource(RealTimeMode, parent), m_feed(feed)
{
    // As a child the feed outlives every use of m_feed here.
    feed->setParent(this);
    setDevice(feed->pipe());
    connect(feed, &DeviceFeed::stateChanged, this, &DevicePositionSource::feedStateChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt's NMEA source reads UnknownSourceError before anything happened.
    setError(NoError);
#endif
}

QGeoPositionInfoSource::Error DevicePositionSource::error() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QNmeaPositionInfoSource::error();
#else
    return m_error;
#endif
}

void DevicePositionSource::startUpdates()
{
    // Qt 6's start clears the last error: the link's, if any, comes after it.
    QNmeaPositionInfoSource::startUpdates();
    m_feed->open();
}

void DevicePositionSource::requestUpdate(int timeout)
{
    QNmeaPositionInfoSource::requestUpdate(timeout);
    // The request is in place before the link opens, so the first sentences already count towards
    // it.
    m_feed->open();
}

void DevicePositionSource::feedStateChanged()
{
    switch (m_feed->state()) {
    case DeviceFeed::State::Unreached:
        setLinkError(AccessError);
        break;
    case DeviceFeed::State::Lost:
        setLinkError(ClosedError);
        break;
    case DeviceFeed::State::Idle:
    case DeviceFeed::State::Opening:
    case DeviceFeed::State::Up:
        // Coming back from Lost to Up passes here, which clears the ClosedError.
        setLinkError(NoError);
        break;
    }
}

void DevicePositionSource::setLinkError(Error error)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Emits errorOccurred() for every error but NoError.
    setError(error);
#else
    // Stored before the signal, so a slot that calls error() reads the new value.
    m_error = error;
    if (error != NoError)
        emit QGeoPositionInfoSource::error(error);
#endif
}
