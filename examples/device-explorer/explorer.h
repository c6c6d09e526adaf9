#ifndef EXPLORER_H
#define EXPLORER_H

#include <QObject>
#include <QSize>
#include <QStringList>

// What the command line asks of the window, and what the window needs of the desktop: saving
// the window as an image, files and the clipboard.
class Explorer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ports READ ports CONSTANT)
    Q_PROPERTY(QStringList connectNames READ connectNames CONSTANT)
    Q_PROPERTY(QString screenshotPath READ screenshotPath CONSTANT)
    Q_PROPERTY(QSize windowSize READ windowSize CONSTANT)
    Q_PROPERTY(QString virtualGpsPort READ virtualGpsPort CONSTANT)
    Q_PROPERTY(int screenshotWait READ screenshotWait CONSTANT)
    // Qt 5 gives no advertised service data; the window says so.
    Q_PROPERTY(int qtMajor READ qtMajor CONSTANT)

public:
    Explorer(QStringList ports, QStringList connectNames, QString screenshotPath,
             QObject *parent = nullptr);

    QStringList ports() const { return m_ports; }
    QStringList connectNames() const { return m_connectNames; }
    QString screenshotPath() const { return m_screenshotPath; }
    // The size asked for on the command line; invalid when none was.
    QSize windowSize() const { return m_windowSize; }
    void setWindowSize(QSize size) { m_windowSize = size; }
    // The serial port the device simulator's virtual GPS receiver plays, if any.
    QString virtualGpsPort() const { return m_virtualGpsPort; }
    void setVirtualGpsPort(const QString &port) { m_virtualGpsPort = port; }
    // Seconds the screenshot waits for the --connect devices at most.
    int screenshotWait() const { return m_screenshotWait; }
    void setScreenshotWait(int seconds) { m_screenshotWait = seconds; }
    int qtMajor() const { return QT_VERSION_MAJOR; }

    // Saves what the window shows to the screenshot path; true when the file is written.
    Q_INVOKABLE bool saveScreenshot(QObject *window) const;
    // Moves the pointer off the window, so that no control under it shows hovered or its tip.
    Q_INVOKABLE void parkPointer(QObject *window) const;
    // A line on standard output, for whoever started the explorer.
    Q_INVOKABLE void report(const QString &line) const;
    // A line on standard error, after the program's name.
    Q_INVOKABLE void complain(const QString &line) const;
    // Writes the text as UTF-8 to a new file named after the stem and the time, with the suffix,
    // in the user's documents folder; returns its path, or "" when it cannot be written.
    Q_INVOKABLE QString saveText(const QString &stem, const QString &text,
                                 const QString &suffix = QStringLiteral("txt")) const;
    Q_INVOKABLE void copyText(const QString &text) const;

private:
    QStringList m_ports;
    QStringList m_connectNames;
    QString m_screenshotPath;
    QSize m_windowSize;
    QString m_virtualGpsPort;
    int m_screenshotWait = 60;
};

#endif // EXPLORER_H
