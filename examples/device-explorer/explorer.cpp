/*
 * Does the desktop work that the QML window asks for: it grabs the window into an image, moves the
 * pointer, prints lines, writes text files and fills the clipboard. The window arrives as a plain
 * QObject, so the methods that take one cast it first and do nothing when it is no QQuickWindow.
 * The methods are const and need no order among themselves.
 */
#include "explorer.h"

#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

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

void Explorer::parkPointer(QObject *window) const
{
    auto *quickWindow = qobject_cast<QQuickWindow *>(window);
    QScreen *screen = quickWindow ? quickWindow->screen() : nullptr;
    if (!screen)
        return;
    // The screen's corner farthest from the window's centre.
    const QPoint centre = quickWindow->frameGeometry().center();
    // On a 1920x1080 screen at the origin the centre is (959, 539), so a window centred at (500,
    // 400) sends the pointer to the bottom right, (1919, 1079). Taking the edges from the screen's
    // own geometry also works where a screen does not start at (0, 0).
    const QRect area = screen->geometry();
    QCursor::setPos(screen, centre.x() < area.center().x() ? area.right() : area.left(),
                    centre.y() < area.center().y() ? area.bottom() : area.top());
}

void Explorer::complain(const QString &line) const
{
    std::fprintf(stderr, "device-explorer: %s\n", qPrintable(line));
}

void Explorer::report(const QString &line) const
{
    std::printf("%s\n", qPrintable(line));
    // Output to a pipe is usually block-buffered, so without the flush a reader would get the line
    // late.
    std::fflush(stdout);
}

QString Explorer::saveText(const QString &stem, const QString &text, const QString &suffix) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    const QString path = QDir(folder).filePath(
            stem + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"))
            + QLatin1Char('.') + suffix);
    QSaveFile file(path);
    // CSV ends its rows in CR LF itself.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    // QSaveFile puts the file in place only on commit, which also fails after a failed write, so
    // the path is returned only for a complete file.
    return file.commit() ? path : QString();
}

void Explorer::copyText(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
