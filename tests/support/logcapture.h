#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QList>
#include <QString>
#include <QtGlobal>

// Records every message written while it exists, in the formatted form a reader sees.
class LogCapture
{
public:
    struct Entry
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    LogCapture();
    ~LogCapture();

    QList<Entry> entries() const;
    bool contains(QtMsgType type, const QString &text, const QString &category = {}) const;
    int count(QtMsgType type, const QString &text, const QString &category = {}) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);
    QtMessageHandler m_previous;
};

#endif // LOGCAPTURE_H
