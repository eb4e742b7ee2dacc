// The Debian package made by CPack from this build (CTest's deb_package fixture makes it in
// test-package/): unpacked into a scratch root, never installed on the machine, what it holds,
// and its program started from "/" under a private X server (Xvfb), where it must show the
// apparatus, say its start cue into the PulseAudio null sink of the audio_server fixture, and
// carry an ASCII window class. Qt and the other libraries come from the system, as they would
// for the installed package.
#include "XServer.h"
#include "app/view/HotSpots.h"
#include "support/QtPrint.h"
#include "media/Res2bmp.h"
#include "platform/DataFolder.h"
#include "platform/Pictures.h"
#include "state/ExperimentState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimeZone>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

// Readable sizes in failure messages.
inline void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << " x " << s.height();
}

namespace {

using system_support::peakOf;
using system_support::tool;
using system_support::XServer;

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome run(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Outcome o;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(3000);
        o.err = QStringLiteral("%1 did not finish").arg(program);
        return o;
    }
    o.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError());
    return o;
}

// The package of this version; made here when the test runs outside CTest's fixture.
QString packageFile()
{
    QDir folder(QDir::current().absoluteFilePath(QStringLiteral("test-package")));
    const QString pattern = QStringLiteral("spectrograph_" SPECTRO_VERSION "_*.deb");
    QStringList found = folder.entryList({pattern}, QDir::Files);
    if (found.isEmpty() && !tool("cpack").isEmpty()) {
        run(tool("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder.path(),
                            QStringLiteral("--config"), QDir::current().absoluteFilePath(QStringLiteral("CPackConfig.cmake"))},
            QProcessEnvironment::systemEnvironment(), 110000);
        found = folder.entryList({pattern}, QDir::Files);
    }
    return found.isEmpty() ? QString() : folder.filePath(found.first());
}

// Records the null sink's monitor while it lives.
class SinkRecorder {
public:
    explicit SinkRecorder(const QString &file) : m_file(file)
    {
        m_parec.start(tool("parec"), {QStringLiteral("-d"), QStringLiteral("spectro_null.monitor"),
                                      QStringLiteral("--file-format=wav"), file});
        m_parec.waitForStarted(5000);
    }
    ~SinkRecorder() { stop(); }
    // Waits until the recording so far holds a sample louder than `level`.
    bool waitForPeakAbove(int level, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (peakOf(m_file) <= level) {
            if (t.elapsed() > timeoutMs || m_parec.state() == QProcess::NotRunning)
                return peakOf(m_file) > level;
            QTest::qWait(100);
        }
        return true;
    }
    int stop()
    {
        if (m_parec.state() != QProcess::NotRunning) {
            m_parec.terminate();
            m_parec.waitForFinished(3000);
        }
        return peakOf(m_file);
    }

private:
    QString m_file;
    QProcess m_parec;
};

// The unpacked package, shared by the tests of one run.
class InstalledPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<QTemporaryDir>();
        s_package = packageFile();
        if (s_package.isEmpty())
            return;
        const Outcome o = run(tool("dpkg-deb"), {QStringLiteral("-x"), s_package, s_root->path()});
        s_unpacked = o.status == 0;
    }
    static void TearDownTestSuite() { s_root.reset(); }

    void SetUp() override
    {
        ASSERT_FALSE(s_package.isEmpty()) << "no package in test-package/ (CTest's system_package_build makes it)";
        ASSERT_TRUE(s_unpacked) << qPrintable(s_package);
    }

    static QString installed(const QString &path) { return QDir(s_root->path()).filePath(path); }
    static QString program() { return installed(QStringLiteral("usr/bin/spectrograph")); }
    static QString field(const QString &name)
    {
        return run(tool("dpkg-deb"), {QStringLiteral("-f"), s_package, name}).out.trimmed();
    }

    // Starts the installed program from "/"; it is stopped with the returned object.
    static std::unique_ptr<QProcess> start(const QString &executable, const QProcessEnvironment &env)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QDir::rootPath());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(executable, {});
        p->waitForStarted(5000);
        return p;
    }
    static void stop(QProcess &p)
    {
        p.terminate();
        if (!p.waitForFinished(5000))
            p.kill();
        p.waitForFinished(3000);
    }

    // Share of the apparatus's own pixels (all but its light-blue ground) that the screen shows
    // where the window draws the picture.
    static double apparatusShown(const QImage &screen, const QRect &window)
    {
        media::TRes2Bmp loader;
        loader.UseLibrary(installed(QStringLiteral("usr/share/spectrograph/vlres.dll")));
        platform::Bitmap vl1;
        if (!loader.LoadToBitmap(vl1, QStringLiteral("VL1")) || screen.isNull())
            return 0;
        const lab::Point16 origin = view::pictureOrigin;
        // The picture control sits 4 px inside the window's frame.
        const QPoint at = window.topLeft() + QPoint(4 + origin.x, 4 + origin.y);
        const QImage picture = vl1.image().convertToFormat(QImage::Format_RGB32);
        const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
        int own = 0, same = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
                if (c == (qRgb(128, 128, 255) & 0xFFFFFF))
                    continue;
                ++own;
                const QPoint s = at + QPoint(x, y);
                same += shown.rect().contains(s) && (shown.pixel(s) & 0xFFFFFF) == c;
            }
        return own ? double(same) / own : 0;
    }

    static std::unique_ptr<QTemporaryDir> s_root;
    static QString s_package;
    static bool s_unpacked;
};

std::unique_ptr<QTemporaryDir> InstalledPackage::s_root;
QString InstalledPackage::s_package;
bool InstalledPackage::s_unpacked = false;

TEST_F(InstalledPackage, HoldsTheProgramItsDataAndWhatADesktopNeeds)
{
    for (const char *path : {"usr/bin/spectrograph", "usr/share/spectrograph/vlres.dll",
                             "usr/share/spectrograph/sound/start.wav", "usr/share/spectrograph/sound/warn18.wav",
                             "usr/share/applications/" SPECTRO_APP_ID ".desktop",
                             "usr/share/metainfo/" SPECTRO_APP_ID ".metainfo.xml", "usr/share/man/man1/spectrograph.1.gz"})
        EXPECT_TRUE(QFile::exists(installed(QLatin1String(path)))) << path;
    EXPECT_EQ(QDir(installed(QStringLiteral("usr/share/spectrograph/sound"))).entryList({QStringLiteral("*.wav")}).size(), 21);
    for (int size : {48, 64, 128, 256}) {
        const QImage icon(installed(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/" SPECTRO_APP_ID ".png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }

    // The desktop entry: Chinese name and comment over an English fallback, the categories.
    QFile entry(installed(QStringLiteral("usr/share/applications/" SPECTRO_APP_ID ".desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : {QStringLiteral("Name[zh_CN]=氢氘光谱拍摄"), QStringLiteral("Exec=spectrograph"),
                                QStringLiteral("Icon=" SPECTRO_APP_ID), QStringLiteral("Categories=Education;Science;Physics;"),
                                QStringLiteral("StartupWMClass=spectrograph")})
        EXPECT_TRUE(lines.contains(line)) << qPrintable(line);
    for (const char *key : {"Name=", "Comment=", "Comment[zh_CN]="})
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QLatin1String(key)))).size(), 1) << key;

    // The checkers of the desktop, where they are installed (scripts/install-deps.sh does).
    if (!tool("desktop-file-validate").isEmpty()) {
        const Outcome o = run(tool("desktop-file-validate"), {entry.fileName()});
        EXPECT_EQ(o.status, 0) << qPrintable(o.out + o.err);
        EXPECT_FALSE(o.out.contains(QStringLiteral("error"))) << qPrintable(o.out);
    }
    const QString metainfo = installed(QStringLiteral("usr/share/metainfo/" SPECTRO_APP_ID ".metainfo.xml"));
    if (!tool("appstreamcli").isEmpty()) {
        const Outcome o = run(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        EXPECT_EQ(o.status, 0) << qPrintable(o.out + o.err);
    }

    // One version everywhere: the package, the program, the metainfo's release.
    EXPECT_EQ(field(QStringLiteral("Version")), QStringLiteral(SPECTRO_VERSION));
    const Outcome version = run(program(), {QStringLiteral("--version")});
    EXPECT_EQ(version.out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("spectrograph " SPECTRO_VERSION));
    QFile meta(metainfo);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    const QString metaText = QString::fromUtf8(meta.readAll());
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(metaText);
    EXPECT_EQ(release.captured(1), QStringLiteral(SPECTRO_VERSION));
    const QString changelog = run(tool("gzip"), {QStringLiteral("-dc"), installed(QStringLiteral("usr/share/doc/spectrograph/changelog.gz"))}).out;
    EXPECT_TRUE(changelog.startsWith(QStringLiteral("spectrograph (" SPECTRO_VERSION ") "))) << qPrintable(changelog.left(80));

    // One licence everywhere: the program, the metainfo, the copyright file (machine-readable).
    const QString license = QRegularExpression(QStringLiteral("<project_license>([^<]+)</project_license>")).match(metaText).captured(1);
    EXPECT_FALSE(license.isEmpty()) << "the metainfo names no project licence";
    EXPECT_EQ(version.out.section(QLatin1Char('\n'), 1, 1).section(QChar(0xFF08), 0, 0), QStringLiteral("许可证：") + license);
    QFile copyright(installed(QStringLiteral("usr/share/doc/spectrograph/copyright")));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString copyrightText = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(copyrightText.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    const QRegularExpressionMatch files =
        QRegularExpression(QStringLiteral("\nFiles: \\*\nCopyright: [^\n]+\nLicense: ([^\n]+)\n")).match(copyrightText);
    EXPECT_EQ(files.captured(1), license) << qPrintable(copyrightText);
    EXPECT_TRUE(copyrightText.contains(QStringLiteral("\nLicense: ") + license + QStringLiteral("\n "))) << "the licence's own paragraph";

    // What the program needs at run time: Qt from Debian, and the font every text is drawn in.
    const QString depends = field(QStringLiteral("Depends"));
    for (const char *package : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6", "fonts-noto-cjk",
                                "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " in " << qPrintable(depends);
}

TEST_F(InstalledPackage, WouldInstallWithAptOnThisMachineAndOverAnInstalledCopy)
{
    // apt resolves the package's dependencies against this machine's Debian without changing
    // it: as the machine is, and as if this version were installed already (a package list of
    // our own that adds it), where it would be installed again.
    if (tool("apt-get").isEmpty() || !QFile::exists(QStringLiteral("/var/lib/dpkg/status")))
        GTEST_SKIP() << "not a Debian machine";
    QTemporaryDir scratch;
    const QString status = scratch.filePath(QStringLiteral("status"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/var/lib/dpkg/status"), status));
    {
        QFile list(status);
        ASSERT_TRUE(list.open(QIODevice::ReadWrite));
        // The stanza dpkg writes for an installed package: its control fields and a status.
        QString control = run(tool("dpkg-deb"), {QStringLiteral("-f"), s_package}).out;
        ASSERT_TRUE(control.contains(QRegularExpression(QStringLiteral("(^|\n)Package: spectrograph\n")))) << qPrintable(control);
        control.prepend(QStringLiteral("Status: install ok installed\n"));
        if (!list.readAll().contains("\nPackage: spectrograph\n"))
            QTextStream(&list) << "\n" << control;
    }
    for (const QString &list : {QString(), status}) {
        SCOPED_TRACE(list.isEmpty() ? "this machine" : "with this version installed");
        QStringList arguments = {QStringLiteral("install"), QStringLiteral("--simulate"), QStringLiteral("--reinstall"),
                                 QStringLiteral("--no-install-recommends"), s_package};
        if (!list.isEmpty())
            arguments.prepend(QStringLiteral("-oDir::State::status=") + list);
        const Outcome o = run(tool("apt-get"), arguments);
        EXPECT_EQ(o.status, 0) << qPrintable(o.out + o.err);
        // "Inst spectrograph (1.0 …)", or "Inst spectrograph [1.0] (1.0 …)" over an installed copy.
        EXPECT_TRUE(o.out.contains(QRegularExpression(QStringLiteral("\\nInst spectrograph (\\[[^]]+\\] )?\\(" SPECTRO_VERSION " "))))
            << qPrintable(o.out);
    }
}

TEST_F(InstalledPackage, LintianFindsNoErrorAndNoWarning)
{
    if (tool("lintian").isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    const Outcome o = run(tool("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), s_package},
                          QProcessEnvironment::systemEnvironment(), 110000);
    EXPECT_EQ(o.status, 0) << qPrintable(o.out + o.err);
    EXPECT_EQ(o.out, QString()) << "every tag of lintian's is worth a look";
}

// Two builds of the same sources give the same package when nothing that goes into it carries
// the time of the build or the folder it was made in: every archive entry and every packed
// picture carries SOURCE_DATE_EPOCH, and no file names the source or the build folder.
// (Building the package twice from two clones, as the README shows, proves it whole.)
TEST_F(InstalledPackage, CarriesNoTimeOfTheBuild)
{
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(SPECTRO_SOURCE_DATE_EPOCH, QTimeZone::utc());
    // The members of the ar archive: 60-byte headers, the time at 16 (12 decimal digits).
    QFile deb(s_package);
    ASSERT_TRUE(deb.open(QIODevice::ReadOnly));
    const QByteArray archive = deb.readAll();
    ASSERT_TRUE(archive.startsWith("!<arch>\n"));
    int members = 0;
    for (qsizetype at = 8; at + 60 <= archive.size(); ++members) {
        const QByteArray header = archive.mid(at, 60);
        EXPECT_EQ(header.mid(16, 12).trimmed().toLongLong(), SPECTRO_SOURCE_DATE_EPOCH) << header.left(16).constData();
        const qsizetype size = header.mid(48, 10).trimmed().toLongLong();
        at += 60 + size + (size % 2);
    }
    EXPECT_EQ(members, 3) << "debian-binary, control and data";
    for (const char *part : {"--ctrl-tarfile", "--fsys-tarfile"}) {
        QProcess dpkg, tar;
        dpkg.setStandardOutputProcess(&tar);
        dpkg.start(tool("dpkg-deb"), {QLatin1String(part), s_package});
        tar.start(tool("tar"), {QStringLiteral("-tv"), QStringLiteral("--full-time"), QStringLiteral("--utc")});
        ASSERT_TRUE(dpkg.waitForFinished(60000) && tar.waitForFinished(60000));
        const QStringList entries = QString::fromUtf8(tar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(entries.isEmpty()) << part;
        const QString stamp = epoch.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        for (const QString &entry : entries) {
            EXPECT_TRUE(entry.contains(stamp)) << part << ": " << qPrintable(entry);
            EXPECT_TRUE(entry.contains(QStringLiteral(" root/root "))) << part << ": " << qPrintable(entry);
        }
    }

    // The packed pictures of the bitmap library and those compiled into the program, whose
    // library this test links too (asked for one first, so that they are registered).
    ASSERT_FALSE(platform::layoutPicture(QStringLiteral("icon48")).isNull());
    const QString library = installed(QStringLiteral("usr/share/spectrograph/vlres.dll"));
    ASSERT_TRUE(QResource::registerResource(library, QStringLiteral("/packaged")));
    int pictures = 0;
    for (const QString &root : {QStringLiteral(":/packaged"), QStringLiteral(":/layout")}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            EXPECT_EQ(QResource(path).lastModified().toUTC(), epoch) << qPrintable(path);
            ++pictures;
        }
    }
    QResource::unregisterResource(library, QStringLiteral("/packaged"));
    EXPECT_GT(pictures, 10);

}

// No file of the package names the folders it was built in.
TEST_F(InstalledPackage, NamesNoFolderOfTheBuild)
{
#ifdef SPECTRO_SANITIZED
    GTEST_SKIP() << "the sanitizers' checks keep the full paths of their sources";
#endif
    int files = 0;
    QDirIterator it(s_root->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        const QByteArray bytes = file.readAll();
        for (const char *folder : {SPECTRO_SOURCE_DIR, SPECTRO_BUILD_DIR})
            EXPECT_FALSE(bytes.contains(folder)) << qPrintable(file.fileName()) << " names " << folder;
        ++files;
    }
    EXPECT_GT(files, 20);
}

TEST_F(InstalledPackage, ItsManPageAndHelpDescribeTheOptions)
{
    if (!tool("man").isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        const Outcome o = run(tool("man"), {QStringLiteral("-l"), installed(QStringLiteral("usr/share/man/man1/spectrograph.1.gz"))}, env);
        EXPECT_EQ(o.status, 0) << qPrintable(o.err);
        for (const char *word : {"--help", "--version", "SPECTROGRAPH_DATA", "spectrograph " SPECTRO_VERSION})
            EXPECT_TRUE(o.out.contains(QLatin1String(word))) << word;
    }
    const Outcome help = run(program(), {QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QLatin1String(platform::dataFolderVariable)));
}

class InstalledProgram : public InstalledPackage {
protected:
    void SetUp() override
    {
        InstalledPackage::SetUp();
        if (HasFatalFailure())
            return;
        for (const char *name : {"Xvfb", "xdotool", "xprop"})
            ASSERT_FALSE(tool(name).isEmpty()) << name << " is not installed (scripts/install-deps.sh installs it)";
        m_x = std::make_unique<XServer>();
        ASSERT_FALSE(m_x->display().isEmpty()) << "Xvfb did not start";
        // The pointer away from the picture, so that no hot spot is lit.
        run(tool("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}, m_x->environment());
    }
    void TearDown() override { m_x.reset(); }

    QTemporaryDir m_scratch;
    std::unique_ptr<XServer> m_x;
};

TEST_F(InstalledProgram, StartedFromTheRootFolderShowsTheApparatusAndSpeaks)
{
    for (const char *name : {"parec", "pulseaudio"})
        ASSERT_FALSE(tool(name).isEmpty()) << name << " is not installed (scripts/install-deps.sh installs it)";
    SinkRecorder recorder(m_scratch.filePath(QStringLiteral("monitor.wav")));
    QTest::qWait(300);
    auto p = start(program(), m_x->environment());
    const QStringList windows = m_x->waitForWindows([](const QStringList &w) { return !w.isEmpty(); });
    ASSERT_EQ(windows.size(), 1) << "the main window alone, no message box\n" << p->readAll().toStdString();
    // The start cue sounds within a few seconds of the window; the recording grows while it lasts.
    EXPECT_TRUE(recorder.waitForPeakAbove(1000, 30000))
        << "the start cue should sound (the audio_server fixture's null sink)";
    recorder.stop();

    const QRect window = m_x->geometry(windows[0]);
    EXPECT_EQ(window.size(), QSize(640, 480));
    const Outcome wmClass = run(tool("xprop"), {QStringLiteral("-id"), windows[0], QStringLiteral("WM_CLASS")}, m_x->environment());
    EXPECT_EQ(wmClass.out.trimmed(), QStringLiteral("WM_CLASS(STRING) = \"spectrograph\", \"spectrograph\""));

    const QImage screen = m_x->screen(m_scratch.filePath(QStringLiteral("screen.png")));
    ASSERT_FALSE(screen.isNull());
    EXPECT_GT(apparatusShown(screen, window), 0.95) << "the apparatus picture is missing";
    stop(*p);
}

TEST_F(InstalledProgram, WithoutItsDataSaysSoOnceAndStartsAnyway)
{
    // The program alone, without the data beside it; the configured install folder must not
    // hold any either, or it would be found there.
    const QStringList places = platform::dataFolderCandidates(QString(), m_scratch.filePath(QStringLiteral("usr/bin")));
    if (!platform::findDataFolder(places).isEmpty())
        GTEST_SKIP() << "this machine has the data installed at " << qPrintable(platform::findDataFolder(places));
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("usr/bin")));
    const QString alone = m_scratch.filePath(QStringLiteral("usr/bin/spectrograph"));
    ASSERT_TRUE(QFile::copy(program(), alone));

    auto p = start(alone, m_x->environment());
    QStringList windows = m_x->waitForWindows([](const QStringList &w) { return !w.isEmpty(); });
    ASSERT_EQ(windows.size(), 1) << p->readAll().toStdString();
    EXPECT_NE(m_x->geometry(windows[0]).size(), QSize(640, 480)) << "a message box comes first";
    const Outcome title = run(tool("xprop"), {QStringLiteral("-id"), windows[0], QStringLiteral("_NET_WM_NAME")}, m_x->environment());
    EXPECT_TRUE(title.out.contains(QStringLiteral("氢氘光谱拍摄"))) << qPrintable(title.out);

    // Answered, the box gives way to the main window, and no second box follows.
    run(tool("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, m_x->environment());
    windows = m_x->waitForWindows([&](const QStringList &w) {
        return w.size() == 1 && m_x->geometry(w[0]).size() == QSize(640, 480);
    });
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(m_x->geometry(windows[0]).size(), QSize(640, 480));
    QTest::qWait(1000);
    EXPECT_EQ(m_x->windowsOfClass(QStringLiteral("spectrograph")).size(), 1);
    EXPECT_EQ(p->state(), QProcess::Running);
    stop(*p);
}

TEST_F(InstalledProgram, TheVariableNamesTheDataFolderOfAProgramWithoutIts)
{
    ASSERT_TRUE(QDir(m_scratch.path()).mkpath(QStringLiteral("bin")));
    const QString alone = m_scratch.filePath(QStringLiteral("bin/spectrograph"));
    ASSERT_TRUE(QFile::copy(program(), alone));
    QProcessEnvironment env = m_x->environment();
    env.insert(QLatin1String(platform::dataFolderVariable), installed(QStringLiteral("usr/share/spectrograph")));

    auto p = start(alone, env);
    const QStringList windows = m_x->waitForWindows([](const QStringList &w) { return !w.isEmpty(); });
    ASSERT_EQ(windows.size(), 1) << p->readAll().toStdString();
    const QRect window = m_x->geometry(windows[0]);
    EXPECT_EQ(window.size(), QSize(640, 480)) << "no message box";
    QTest::qWait(500);
    EXPECT_GT(apparatusShown(m_x->screen(m_scratch.filePath(QStringLiteral("screen.png"))), window), 0.95);
    stop(*p);
}

} // namespace
