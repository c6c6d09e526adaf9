#ifndef EXPLORER_H
#define EXPLORER_H

#include <QObject>
#include <QStringList>

// What the command line asks of the window, and saving the window as an image.
class Explorer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ports READ ports CONSTANT)
    Q_PROPERTY(QStringList connectNames READ connectNames CONSTANT)
    Q_PROPERTY(QString screenshotPath READ screenshotPath CONSTANT)

public:
    Explorer(QStringList ports, QStringList connectNames, QString screenshotPath,
             QObject *parent = nullptr);

    QStringList ports() const { return m_ports; }
    QStringList connectNames() const { return m_connectNames; }
    QString screenshotPath() const { return m_screenshotPath; }

    // Saves what the window shows to the screenshot path; true when the file is written.
    Q_INVOKABLE bool saveScreenshot(QObject *window) const;
    // A line on standard output, for whoever started the explorer.
    Q_INVOKABLE void report(const QString &line) const;

private:
    QStringList m_ports;
    QStringList m_connectNames;
    QString m_screenshotPath;
};

#endif // EXPLORER_H
