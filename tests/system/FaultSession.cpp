/*
 * Copies the build's data to a scratch folder that a test may damage, and drives one run of the
 * program from outside. A ProgramRun starts its process in the constructor; mainWindow() must then
 * find the window before keys() has any effect. Output is drained by collect() into two buffers
 * that only grow, and messages(), finished() and output() read from those. The waits keep Qt's
 * event loop running between looks.
 */
#include "FaultSession.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QResource>
#include <QStandardPaths>
#include <QTest>

namespace fault_session {

// The sources are found from the current directory, so the copy must be made while that is the
// build's folder. One failed step leaves the copy invalid.
DataCopy::DataCopy()
{
    const QDir build = QDir::current();
    QDir root(m_root.path());
    if (!m_root.isValid() || !root.mkpath(QStringLiteral("data/sound")))
        return;
    // Readable by anyone, so that a run as another user finds it too.
    QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    m_valid = QFile::copy(build.filePath(QStringLiteral("vlres.dll")), library());
    const QDir sounds(build.filePath(QStringLiteral("sound")));
    const QStringList waves = sounds.entryList({QStringLiteral("*.wav")}, QDir::Files);
    // Eleven files are enough and ten are not, so an empty or half-filled sound folder does not
    // pass as a valid copy.
    m_valid = m_valid && waves.size() > 10;
    for (const QString &wave : waves)
        m_valid = m_valid && QFile::copy(sounds.filePath(wave), path(QStringLiteral("sound/") + wave));
}

QPair<qint64, qint64> DataCopy::entry(const QString &name) const
{
    QFile file(library());
    if (!file.open(QIODevice::ReadOnly))
        return {0, -1};
    const QByteArray bytes = file.readAll();
    // The resource is registered straight from this buffer, so an entry's data pointer lies inside
    // it and the difference from base is the offset in the file: data at base + 4096 gives 4096.
    const auto *base = reinterpret_cast<const uchar *>(bytes.constData());
    QPair<qint64, qint64> out{0, -1};
    if (QResource::registerResource(base, QStringLiteral("/probe"))) {
        {
            // The inner block ends r before the root is unregistered, as a live QResource holds a
            // reference to it.
            const QResource r(QStringLiteral(":/probe/") + name);
            if (r.isValid())
                out = {qint64(r.data() - base), r.size()};
        }
        QResource::unregisterResource(base, QStringLiteral("/probe"));
    }
    return out;
}

ProgramRun::ProgramRun(const XServer &x, const QString &program, const QProcessEnvironment &env, const QString &workingFolder,
         const QStringList &prefix)
    : m_x(x)
{
    // Every message box is told on the standard error and answered at once.
    QProcessEnvironment withMessages = env;
    withMessages.insert(QLatin1String(platform::messageLogVariable), QStringLiteral("stderr"));
    m_process.setProcessEnvironment(withMessages);
    m_process.setWorkingDirectory(workingFolder);
    if (prefix.isEmpty()) {
        m_process.start(program, {});
    } else {
        // A prefix {"nice", "-n", "5"} runs nice with the arguments -n, 5 and the program's path.
        m_process.start(prefix.first(), prefix.mid(1) + QStringList{program});
    }
    m_process.waitForStarted(5000);
}

ProgramRun::~ProgramRun()
{
    if (running()) {
        // Reached when a test ends early, so that no program is left on the display.
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void ProgramRun::collect()
{
    m_err += m_process.readAllStandardError();
    m_out += m_process.readAllStandardOutput();
}

QString ProgramRun::mainWindow(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // A program that ends, or never started, stops the wait at once.
    while (t.elapsed() < timeoutMs && running()) {
        // The exact size tells the main window from other visible windows of the program.
        for (const QString &w : m_x.visibleWindows())
            if (m_x.geometry(w).size() == QSize(640, 480)) {
                m_window = w;
                return w;
            }
        QTest::qWait(100);
    }
    return {};
}

void ProgramRun::keys(const QStringList &keys)
{
    if (m_window.isEmpty())
        return;
    // The key command names no window, so the keys go to whichever has the focus; --sync holds
    // them back until the focus has moved.
    m_x.x(tool("xdotool"), QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window,
                                       QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} +
                               keys);
}

QStringList ProgramRun::messages()
{
    collect();
    QStringList out;
    const QString prefix = QStringLiteral("spectrograph-message: ");
    // "spectrograph-message: warning: text" becomes "warning: text". The whole buffer is read anew
    // at each call, so the list always starts from the first box.
    for (const QString &line : QString::fromUtf8(m_err).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            out << line.mid(prefix.size());
    return out;
}

bool ProgramRun::waitForMessages(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return messages().size() >= count; }, timeoutMs);
}

bool ProgramRun::quitThroughMenu()
{
    // Shift+F10 opens the popup menu; Up from no item goes to its last, 退出实验.
    keys({QStringLiteral("shift+F10")});
    // Gives the menu time to open before it gets the next keys.
    QTest::qWait(300);
    keys({QStringLiteral("Up"), QStringLiteral("Return")});
    return finished(15000);
}

bool ProgramRun::finished(int timeoutMs)
{
    const bool done = QTest::qWaitFor([&] {
        collect();
        return !running();
    }, timeoutMs);
    // Picks up what arrived between the last read and the end of the process.
    collect();
    return done;
}

int ProgramRun::status() const
{
    // Asked in this order because exitStatus() and exitCode() mean something only once the process
    // has ended.
    if (running() || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString ProgramRun::output()
{
    collect();
    return QString::fromUtf8(m_out + m_err);
}

} // namespace fault_session
