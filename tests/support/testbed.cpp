/*
 * Makes PtyPort a type that QML tests can create themselves.
 */
#include "testbed.h"

#include "ptyport.h"

#include <QtQml>

void registerTestBedTypes()
{
    qmlRegisterType<PtyPort>("Corvina.TestBed", 1, 0, "PtyPort");
}
