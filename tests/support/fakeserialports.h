#ifndef FAKESERIALPORTS_H
#define FAKESERIALPORTS_H

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class FakeSerialPortProvider;

// While it exists, discovery lists the ports set here instead of the system's: names such as
// COM3, duplicates, or a pseudo-terminal's slave path. The list may change while discovery runs.
class FakeSerialPorts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ports READ ports WRITE setPorts)

public:
    explicit FakeSerialPorts(const QStringList &ports = {}, QObject *parent = nullptr);
    ~FakeSerialPorts() override;

    QStringList ports() const;
    void setPorts(const QStringList &ports);

private:
    QSharedPointer<FakeSerialPortProvider> m_provider;
};

#endif // FAKESERIALPORTS_H
