#include "explorer.h"

#include <QImage>
#include <QQuickWindow>

#include <cstdio>

Explorer::Explorer(QStringList ports, QStringList connectNames, QString screenshotPath,
                   QObject *parent)
    : QObject(parent),
      m_ports(std::move(ports)),
      m_connectNames(std::move(connectNames)),
      m_screenshotPath(std::move(screenshotPath))
{
}

bool Explorer::saveScreenshot(QObject *window) const
{
    auto *quickWindow = qobject_cast<QQuickWindow *>(window);
    if (!quickWindow || m_screenshotPath.isEmpty())
        return false;
    // Read back from the scene graph: exactly the window's content, whatever else is on screen.
    const QImage image = quickWindow->grabWindow();
    return !image.isNull() && image.save(m_screenshotPath);
}

void Explorer::report(const QString &line) const
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}
