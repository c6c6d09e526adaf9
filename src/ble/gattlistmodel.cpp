/*
 * Holds what the lists of GATT objects share: the rows, as pointers that turn null when an object
 * is destroyed, and the wrappers of what QML was handed. data() checks the row and leaves the role
 * to the subclass, and clear() empties both within one reset through the virtual dropAll().
 */
#include "gattlistmodel.h"

GattListModel::GattListModel(const char *logName, QObject *parent)
    : QAbstractListModel(parent), m_logName(logName)
{
}

GattListModel::~GattListModel()
{
    // The subclass is already gone here, so only the base version can run; its own containers went
    // with it.
    GattListModel::dropAll();
}

int GattListModel::count() const
{
    return rowCount();
}

QQmlEngine *GattListModel::engine() const
{
    return m_engine;
}

void GattListModel::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

void GattListModel::clear()
{
    beginResetModel();
    dropAll();
    endResetModel();
    emit countChanged();
}

int GattListModel::rowCount(const QModelIndex &) const
{
    return m_objects.size();
}

QVariant GattListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= m_objects.size()) {
        qWarning("%s: Index out of bound", m_logName);
        return {};
    }
    const QObject *object = m_objects.at(index.row());
    return object ? objectData(object, role) : QVariant();
}

Qt::ItemFlags GattListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

// The engine collects the objects it owns, the others go now.
void GattListModel::dropAll()
{
    m_wrappers.clear();
    for (QObject *object : qAsConst(m_objects))
        ScriptWrappers::releaseUnlessScriptOwned(object);
    m_objects.clear();
}

void GattListModel::appendObject(QObject *object)
{
    m_objects.append(object);
}

bool GattListModel::removeDestroyed()
{
    // A pointer whose object was destroyed equals a null one, so this removes just those rows.
    return m_objects.removeAll(QPointer<QObject>()) > 0;
}

void GattListModel::keepWrapper(QObject *object)
{
    // With no engine set, the one that this list itself is exposed to is used, if any.
    m_wrappers.keep(object, m_engine ? m_engine.data() : qjsEngine(this));
}
