#ifndef FAKESOURCE_H
#define FAKESOURCE_H

#include <QObject>
#include <QStringList>
#include <QVariant>

// A source object as data sources see it: the signals and properties of a device, plus the
// data and datagram signals of the network-like sources. Every write is recorded.
class FakeSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant readData READ readData NOTIFY readDataChanged)
    Q_PROPERTY(QString writeData READ writeData WRITE setWriteData NOTIFY writeDataChanged)
    Q_PROPERTY(QStringList writes READ writes NOTIFY writeDataChanged)

public:
    explicit FakeSource(QObject *parent = nullptr);

    QVariant readData() const { return m_readData; }
    QString writeData() const { return m_writes.isEmpty() ? QString() : m_writes.last(); }
    void setWriteData(const QString &text);
    QStringList writes() const { return m_writes; }

    // Makes the value the current readData and announces it, as a device does for each line.
    Q_INVOKABLE void receive(const QVariant &value);
    Q_INVOKABLE void receiveData(const QVariant &data);
    Q_INVOKABLE void receiveDatagram(const QVariant &data);
    Q_INVOKABLE void fail();

    // How many objects listen to the given signal, e.g. SIGNAL(readDataChanged()).
    int receiverCount(const char *signal) const { return receivers(signal); }
    // Listeners of the four signals data sources connect to, added up.
    int sourceReceiverCount() const;

signals:
    void readDataChanged();
    void errorChanged();
    void dataReceived(QVariant data);
    void datagramReceived(QVariant data, QString address, quint16 port);
    void writeDataChanged();

private:
    QVariant m_readData;
    QStringList m_writes;
};

// What a rebinding test sets as the new source of a data source bound to `first`.
enum class NewSource { Same, Other, Null, Undefined, Number, String };
Q_DECLARE_METATYPE(NewSource)

QVariant sourceValue(NewSource newSource, FakeSource *first, FakeSource *other);

#endif // FAKESOURCE_H
