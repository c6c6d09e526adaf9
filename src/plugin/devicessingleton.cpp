/*
 * Passes the parent to QObject, which ties the lifetimes together.
 */
#include "devicessingleton.h"

DevicesSingleton::DevicesSingleton(QObject *parent) : QObject(parent) { }
