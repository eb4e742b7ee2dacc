/*
 * Starts an Xvfb that chooses its own display number, and runs X tools against it. The constructor
 * waits for the number and keeps it as m_display, which environment() and x() hand on as DISPLAY.
 * The window queries and the screen grab go through x(), so each look starts a separate process
 * and blocks until it ends or times out.
 */
#include "XServer.h"

#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace system_support {

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

int peakOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    const int data = int(bytes.indexOf("data"));
    if (data < 0)
        return -1;
    int peak = 0;
    // Skips the four letters of the tag and the four bytes of the chunk's size, then takes two
    // bytes at a time, low byte first. Bytes 00 80 make -32768, whose absolute value fits an int
    // but not a qint16, hence the cast before abs.
    for (qsizetype i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto sample = qint16(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

XServer::XServer()
{
    // With -displayfd 1 the server takes a free number and writes it to its standard output, so
    // runs side by side do not clash.
    m_server.setProgram(tool("Xvfb"));
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"),
                           // Without it the server starts over whenever its last client leaves
                           // (an X tool's run, a program that quit), and refuses connections
                           // for that moment.
                           QStringLiteral("-noreset")});
    m_server.start();
    if (!m_server.waitForStarted(5000))
        return;
    QElapsedTimer t;
    t.start();
    // The number is complete only with its line end. A line "99" gives ":99"; silence for 10
    // seconds leaves m_display empty.
    while (!m_server.canReadLine() && t.elapsed() < 10000)
        m_server.waitForReadyRead(200);
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (!number.isEmpty())
        m_display = QLatin1Char(':') + number;
}

XServer::~XServer()
{
    // A polite stop lets the server remove its lock file and socket; it is killed only after 3
    // seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(3000))
        m_server.kill();
    m_server.waitForFinished(3000);
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // An inherited scale factor would change the window's size, and ProgramRun::mainWindow() looks
    // for exactly 640 × 480. A test that wants its own data folder sets the variable on the
    // returned environment.
    for (const char *name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", platform::dataFolderVariable})
        env.remove(QLatin1String(name));
    return env;
}

QString XServer::x(const QString &program, const QStringList &arguments) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // A tool that hangs is killed after 10 seconds, and whatever it had printed is still returned;
    // one that cannot start gives an empty string.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(3000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList XServer::windowsOfClass(const QString &name) const
{
    // One window id comes per line; skipping empty parts makes no output an empty list instead of
    // one empty id.
    return x(tool("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), name})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList XServer::waitForWindows(const std::function<bool(const QStringList &)> &ready, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    QStringList windows;
    while (t.elapsed() < timeoutMs) {
        windows = visibleWindows();
        if (ready(windows))
            return windows;
        QTest::qWait(200);
    }
    // On a timeout this is the last list seen, for which `ready` did not hold, so the caller must
    // check it.
    return windows;
}

QRect XServer::geometry(const QString &window) const
{
    QMap<QString, int> v;
    const QString out = x(tool("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList kv = line.split(QLatin1Char('='));
        // Takes lines such as WIDTH=640. A value that was not printed reads as 0 below, so a
        // window that has gone gives an empty rectangle.
        if (kv.size() == 2)
            v.insert(kv[0], kv[1].toInt());
    }
    return {v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")), v.value(QStringLiteral("WIDTH")),
            v.value(QStringLiteral("HEIGHT"))};
}

QImage XServer::screen(const QString &into) const
{
    // Without this, a failed grab would return an earlier picture; now it gives a null image.
    QFile::remove(into);
    x(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("spectro_screen_grab")), {into});
    return QImage(into).convertToFormat(QImage::Format_RGB32);
}

} // namespace system_support
