#ifndef GATTLISTMODEL_H
#define GATTLISTMODEL_H

#include "scriptwrappers.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QString>

#include <algorithm>

// The base of the lists of services, characteristics and descriptors: a row per object, which
// the list does not own (one destroyed elsewhere reads as an empty row). What the list hands to
// QML stays alive while the list shows it; what it drops goes with it unless a script owns it.
class GattListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    ~GattListModel() override;

    int count() const;
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);

    void clear();

    // Emits changed of owner at every change of count and every reset: the change signal of the
    // owner's property that holds this list.
    template<typename Owner>
    void notifyChanges(Owner *owner, void (Owner::*changed)())
    {
        connect(this, &GattListModel::countChanged, owner, changed);
        connect(this, &QAbstractItemModel::modelReset, owner, changed);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void countChanged();

protected:
    // logName opens the warning of a row asked for beyond the list.
    GattListModel(const char *logName, QObject *parent);

    // What role reads of a row's object, which is alive.
    virtual QVariant objectData(const QObject *object, int role) const = 0;
    // Forgets every row; a list that keeps more of each row forgets that too.
    virtual void dropAll();

    // Appends a row, between the caller's reset signals.
    void appendObject(QObject *object);
    // Drops the rows whose object is gone; true if there were any.
    bool removeDestroyed();

    // The object of a row, null once it is destroyed.
    template<typename T>
    T *objectAt(int row) const
    {
        return static_cast<T *>(m_objects.at(row).data());
    }

    // The first row whose object matches, or -1.
    template<typename T, typename Predicate>
    int findRow(Predicate matches) const
    {
        const auto row = std::find_if(m_objects.cbegin(), m_objects.cend(),
                                      [&matches](QObject *listed) {
                                          return listed && matches(static_cast<T *>(listed));
                                      });
        return row == m_objects.cend() ? -1 : int(row - m_objects.cbegin());
    }

    // The object of a row for QML; null beyond the list.
    template<typename T>
    T *handOut(int row)
    {
        if (row < 0 || row >= m_objects.size())
            return nullptr;
        T *object = objectAt<T>(row);
        keepWrapper(object);
        return object;
    }

    // The first object whose UUID text is uuid, in any case, for QML.
    template<typename T>
    T *handOutByUuid(const QString &uuid)
    {
        return handOut<T>(findRow<T>([&uuid](const T *listed) {
            return QString::compare(listed->uuid(), uuid, Qt::CaseInsensitive) == 0;
        }));
    }

private:
    void keepWrapper(QObject *object);

    const char *const m_logName;
    QList<QPointer<QObject>> m_objects;
    QPointer<QQmlEngine> m_engine;
    ScriptWrappers m_wrappers;
};

#endif // GATTLISTMODEL_H
