#ifndef DEVICEFEED_H
#define DEVICEFEED_H

#include "nmeasource.h"
#include "sentencepipe.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class Device;

// A device made from its JSON record, read through an NmeaSource, whose accepted sentences come
// out of pipe() one a line: what a Qt Positioning source of the plugin reads. It opens the link
// when first asked and closes it as it goes, unless the link was open before (the one device of a
// serial port is the application's too). What becomes of the link is its state.
class DeviceFeed : public QObject
{
    Q_OBJECT

public:
    // The plugin's parameters.
    static const QString RecordParameter;
    static const QString KeepConnectedParameter;

    enum class State {
        Idle, // not asked to open yet
        Opening, // connecting in the background, as TCP does
        Up, // open, or sentences come
        Unreached, // the first connect failed, or the link ended before any sentence came
        Lost, // the link ended after sentences came; the next sentence turns it Up again
    };

    // Null, with a warning saying why, when the parameters give no device.
    static DeviceFeed *fromParameters(const QVariantMap &parameters, QObject *parent);
    ~DeviceFeed() override;

    QIODevice *pipe();
    State state() const;
    // Opens the link unless it is open or being kept; the state says how it went.
    void open();

signals:
    void stateChanged();

private:
    DeviceFeed(Device *device, bool keepConnected, QObject *parent);

    void setState(State state);
    void connectedChanged();
    void deviceError();
    void sentence();

    QPointer<Device> m_device;
    bool m_keepConnected = true;
    // This feed connected the device, so it closes it again.
    bool m_opened = false;
    bool m_sentenceSinceOpen = false;
    State m_state = State::Idle;
    NmeaSource m_nmea;
    SentencePipe m_pipe;
};

#endif // DEVICEFEED_H
