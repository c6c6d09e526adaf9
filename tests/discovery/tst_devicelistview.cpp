/*
 * Feeds devices through the back end's deviceDiscovered signal into the sorted model while a
 * ListView shows it, and checks that the view stays put. Fifty devices arrive first; then the view
 * is scrolled and its current device and content position are noted. A hundred more arrivals and a
 * rename follow, with a layout forced before the values are compared again. The current item is
 * identified by device pointer, because sorted insertion shifts its index.
 */
#include "devicediscoveryagentwindows.h"
#include "devicelistmodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

class NamedDevice : public Device
{
public:
    NamedDevice(const QString &name, QObject *parent)
        : Device(static_cast<QIODevice *>(nullptr), parent)
    {
        m_name = name;
        m_deviceType = DeviceType::DeviceTypeSerialPort;
    }

    QString name() const override { return m_name; }

    void rename(const QString &name)
    {
        m_name = name;
        emit nameChanged();
    }
};

} // namespace

// A ListView bound to the discovery list, as an application shows it.
class tst_DeviceListView : public QObject
{
    Q_OBJECT

private slots:
    void keepsCurrentItemAndPosition();
};

// Arrivals above and below the view and a re-sort that moves the current device keep the
// current item on its device and the content where it was.
void tst_DeviceListView::keepsCurrentItemAndPosition()
{
    // Parent of the devices. Declared first, it is destroyed last, so they outlive the view and
    // the model.
    QObject owner;
    QQmlEngine engine;
    DeviceDiscoveryAgentWindows backEnd;
    DeviceListModel *model = backEnd.devices();
    backEnd.setEngine(&engine);
    DeviceDiscoveryAgentInterface::setComparisonEngine(&engine);
    backEnd.setSortCompare(engine.evaluate("(function (a, b) { return a.name < b.name })"));

    QQuickWindow window;
    window.resize(200, 200);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\n"
                      "ListView { width: 200; height: 200\n"
                      "    delegate: Item { width: 200; height: 20 } }",
                      QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(view, qPrintable(component.errorString()));
    view->setParentItem(window.contentItem());
    view->setProperty("model", QVariant::fromValue(model));

    QRandomGenerator random(11);
    const auto name = [&random] {
        // Zero padding makes text order equal number order, D00042 before D01000. The leading D
        // puts the later name E after them all.
        return QStringLiteral("D%1").arg(random.bounded(100000), 5, 10, QChar('0'));
    };
    for (int i = 0; i < 50; ++i)
        emit backEnd.deviceDiscovered(new NamedDevice(name(), &owner));
    QCOMPARE(model->count(), 50);
    view->setProperty("currentIndex", 30);
    // With rows 20 high, row 25 at the top puts the content near 500 and current row 30 at 600,
    // inside the view, with rows left above and below for arrivals to land in.
    QMetaObject::invokeMethod(view.get(), "positionViewAtIndex", Q_ARG(int, 25),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    QMetaObject::invokeMethod(view.get(), "forceLayout");
    auto *current = static_cast<NamedDevice *>(model->get(30));
    const qreal contentY = view->property("contentY").toReal();
    QVERIFY(contentY > 0);
    const auto currentDevice = [&] {
        return model->get(view->property("currentIndex").toInt());
    };

    // Created after the first fill, so only resets from the later arrivals and the rename count.
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    for (int i = 0; i < 100; ++i) {
        emit backEnd.deviceDiscovered(new NamedDevice(name(), &owner));
        QMetaObject::invokeMethod(view.get(), "forceLayout");
    }
    QCOMPARE(model->count(), 150);
    QCOMPARE(currentDevice(), current);
    QCOMPARE(view->property("contentY").toReal(), contentY);

    // The current device moves to the end of the list.
    current->rename("E");
    // Delivers queued calls now, so that work the rename posted is done before the layout and the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QMetaObject::invokeMethod(view.get(), "forceLayout");
    QCOMPARE(model->get(149), current);
    QCOMPARE(currentDevice(), current);
    QCOMPARE(view->property("contentY").toReal(), contentY);
    QCOMPARE(reset.count(), 0);
}

QTEST_MAIN(tst_DeviceListView)
#include "tst_devicelistview.moc"
