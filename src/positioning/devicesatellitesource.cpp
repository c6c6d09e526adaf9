/*
 * Does for satellites what DevicePositionSource does for positions: the feed's pipe supplies the
 * sentences and its state sets the error. The base class starts before the link opens, in that
 * order.
 */
#include "devicesatellitesource.h"

#include "devicefeed.h"

DeviceSatelliteSource::DeviceSatelliteSource(DeviceFeed *feed, QObject *parent)
    : QNmeaSatelliteInfoSource(UpdateMode::RealTimeMode, parent), m_feed(feed)
{
    // Ties the feed's life to this source, which keeps m_feed valid.
    feed->setParent(this);
    setDevice(feed->pipe());
    connect(feed, &DeviceFeed::stateChanged, this, &DeviceSatelliteSource::feedStateChanged);
}

void DeviceSatelliteSource::startUpdates()
{
    // The start clears the last error: the link's, if any, comes after it.
    QNmeaSatelliteInfoSource::startUpdates();
    m_feed->open();
}

void DeviceSatelliteSource::requestUpdate(int timeout)
{
    QNmeaSatelliteInfoSource::requestUpdate(timeout);
    // Repeated requests are harmless: open() leaves a link alone that is open or being kept.
    m_feed->open();
}

void DeviceSatelliteSource::feedStateChanged()
{
    switch (m_feed->state()) {
    case DeviceFeed::State::Unreached:
        setError(AccessError);
        break;
    case DeviceFeed::State::Lost:
        setError(ClosedError);
        break;
    case DeviceFeed::State::Idle:
    case DeviceFeed::State::Opening:
    case DeviceFeed::State::Up:
        setError(NoError);
        break;
    }
}
