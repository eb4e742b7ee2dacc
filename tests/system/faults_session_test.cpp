// The fault table: the real program started in a damaged setting, under its own X server, given a
// short session with the keyboard (Tab to the first hot spot, Return, then 退出实验 from the
// popup menu), and read from outside. In every row it starts, shows its picture or a blank one,
// shows exactly the boxes its rules give, never the sound-error box, and quits by itself with
// status 0 within a bounded wait.
#include "FaultSession.h"
#include "app/view/HotSpots.h"
#include "media/Res2bmp.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "state/ExperimentState.h"
#include "support/NamedRows.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace fault_session;
using testing_support::NamedRow;
using testing_support::RowName;

namespace {

const QString refusal = QStringLiteral("error: 请先选择正确的透射光阑。");

QString executable()
{
    return QDir::current().absoluteFilePath(QStringLiteral("spectrograph"));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool cutTo(const QString &path, qint64 length)
{
    return QFile::resize(path, length);
}

// The apparatus picture and its place on the screen, from the build's own library.
struct Apparatus {
    QImage picture;
    lab::Point16 origin = view::pictureOrigin;
    Apparatus()
    {
        media::TRes2Bmp loader;
        loader.UseLibrary(QDir::current().absoluteFilePath(QStringLiteral("vlres.dll")));
        platform::Bitmap vl1;
        if (loader.LoadToBitmap(vl1, QStringLiteral("VL1")))
            picture = vl1.image().convertToFormat(QImage::Format_RGB32);
    }
    // Shares of the picture's own pixels (all but its light-blue ground) that the screen shows,
    // and of the place's pixels that are the light-blue ground.
    QPair<double, double> shown(const QImage &screen, const QRect &window) const
    {
        const QPoint at = window.topLeft() + QPoint(4 + origin.x, 4 + origin.y);
        const QRgb ground = platform::toQColor(platform::clLightBlue).rgb() & 0xFFFFFF;
        int own = 0, same = 0, blue = 0, all = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint s = at + QPoint(x, y);
                const QRgb seen = screen.rect().contains(s) ? screen.pixel(s) & 0xFFFFFF : 0;
                ++all;
                blue += seen == ground;
                const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
                if (c == ground)
                    continue;
                ++own;
                same += seen == c;
            }
        return {own ? double(same) / own : 0, all ? double(blue) / all : 0};
    }
};

enum class Picture { Apparatus, Blank };

// One X server for the whole table.
class FaultTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!tool("Xvfb").isEmpty() && !tool("xdotool").isEmpty())
            s_x = std::make_unique<XServer>();
    }
    static void TearDownTestSuite() { s_x.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_x) << "Xvfb and xdotool are needed (scripts/install-deps.sh installs them)";
        ASSERT_FALSE(s_x->display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(data.isValid()) << "cannot copy the build's data";
        ASSERT_FALSE(apparatus.picture.isNull());
        // The pointer away from the picture, so that no hot spot is lit.
        s_x->x(tool("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = s_x->environment();
        env.insert(QLatin1String(platform::dataFolderVariable), data.folder());
        return env;
    }
    std::unique_ptr<ProgramRun> start(const QProcessEnvironment &env, const QString &program = executable(),
                               const QString &folder = QDir::rootPath(), const QStringList &prefix = {})
    {
        return std::make_unique<ProgramRun>(*s_x, program, env, folder, prefix);
    }

    // Waits (bounded) for the picture to settle into what is expected; the shares last seen.
    QPair<double, double> pictureOf(const QString &window, Picture expected)
    {
        QPair<double, double> seen;
        const QRect at = s_x->geometry(window);
        (void)QTest::qWaitFor([&] {
            seen = apparatus.shown(s_x->screen(data.root() + QStringLiteral("/screen.png")), at);
            return expected == Picture::Apparatus ? seen.first > 0.95 : seen.second > 0.9;
        }, 8000);
        return seen;
    }

    static std::unique_ptr<XServer> s_x;
    DataCopy data;
    Apparatus apparatus;
};

std::unique_ptr<XServer> FaultTable::s_x;

// ---- The table ----

struct Fault : NamedRow {
    // Damages the data copy (or the environment); false when it could not.
    std::function<bool(const DataCopy &, QProcessEnvironment &)> damage;
    Picture picture = Picture::Apparatus;
    // The first hot spot is the electrode stand, which refuses before the right transmission
    // diaphragm is chosen; without its picture Tab lands elsewhere and nothing is refused.
    bool standReachable = true;
};

const QByteArray text = "This is a plain text file, not a sound.\nIt has several lines.\n";

std::vector<Fault> faults()
{
    using E = QProcessEnvironment;
    auto remove = [](const char *name) {
        return [name](const DataCopy &d, E &) { return QFile::remove(d.path(QLatin1String(name))); };
    };
    auto cutWave = [](const char *name, qint64 length) {
        return [name, length](const DataCopy &d, E &) {
            const QString file = d.path(QLatin1String(name));
            return cutTo(file, length < 0 ? QFileInfo(file).size() / 2 : length);
        };
    };
    auto textWave = [](const char *name) {
        return [name](const DataCopy &d, E &) { return writeFile(d.path(QLatin1String(name)), text); };
    };
    auto cutLibrary = [](qint64 length) {
        return [length](const DataCopy &d, E &) {
            const qint64 size = QFileInfo(d.library()).size();
            return cutTo(d.library(), length >= 0 ? length : size + length);
        };
    };
    // The entry's bytes overwritten in place: present under its name, but no picture.
    auto garbage = [](const char *name) {
        return [name](const DataCopy &d, E &) {
            const auto [offset, size] = d.entry(QLatin1String(name));
            QByteArray bytes = readFile(d.library());
            if (size <= 0 || offset + size > bytes.size())
                return false;
            for (qint64 i = 0; i < size; ++i)
                bytes[offset + i] = text[i % text.size()];
            return writeFile(d.library(), bytes) && d.entry(QLatin1String(name)).second == size;
        };
    };
    auto none = [](const DataCopy &, E &) { return true; };
    return {
        {{"IntactData"}, none},
        {{"NoAudioServerAtAll"},
         [](const DataCopy &d, E &env) {
             // A socket that does not exist, and a runtime folder with nothing in it.
             const QString runtime = d.root() + QStringLiteral("/runtime");
             env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtime + QStringLiteral("/pulse/native"));
             env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
             env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
             return QDir().mkpath(runtime) &&
                    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
         }},
        {{"SoundFolderMissing"}, [](const DataCopy &d, E &) { return QDir(d.path(QStringLiteral("sound"))).removeRecursively(); }},
        {{"StartCueMissing"}, remove("sound/start.wav")},
        {{"StartCueCutInHalf"}, cutWave("sound/start.wav", -1)},
        {{"StartCueIsText"}, textWave("sound/start.wav")},
        {{"RefusalCueMissing"}, remove("sound/warn03.wav")},
        {{"RefusalCueCutInItsHeader"}, cutWave("sound/warn03.wav", 20)},
        {{"RefusalCueCutInHalf"}, cutWave("sound/warn03.wav", -1)},
        {{"RefusalCueIsText"}, textWave("sound/warn03.wav")},
        {{"LibraryMissing"}, remove("vlres.dll"), Picture::Blank, false},
        {{"LibraryEmpty"}, cutLibrary(0), Picture::Blank, false},
        {{"LibraryCutInItsHeader"}, cutLibrary(10), Picture::Blank, false},
        {{"LibraryCutAfterItsHeader"}, cutLibrary(24), Picture::Blank, false},
        {{"LibraryCutInItsPictures"}, cutLibrary(200000), Picture::Blank, false},
        {{"LibraryCutInHalf"}, cutLibrary(1800000), Picture::Blank, false},
        {{"LibraryShortOfItsLastByte"}, cutLibrary(-1), Picture::Blank, false},
        {{"ApparatusPictureIsGarbage"}, garbage("VL1"), Picture::Blank, true},
        {{"StandMaskMissing"},
         [](const DataCopy &d, E &) {
             // Renamed in the library's name table (UTF-16, big-endian): the entry is not found.
             QByteArray bytes = readFile(d.library());
             const QByteArray name("\0m\0a\0s\0k\0\x30\0\x31", 12);
             const qsizetype at = bytes.indexOf(name);
             if (at < 0 || bytes.indexOf(name, at + 1) >= 0)
                 return false;
             bytes[at + 1] = 'x';
             return writeFile(d.library(), bytes) && d.entry(QStringLiteral("mask01")).second < 0;
         },
         Picture::Apparatus, false},
        {{"StandMaskIsGarbage"}, garbage("mask01"), Picture::Apparatus, false},
    };
}

class Faults : public FaultTable, public ::testing::WithParamInterface<Fault> {};

TEST_P(Faults, TheProgramStartsShowsWhatItsRulesSayAndQuits)
{
    const Fault &row = GetParam();
    QProcessEnvironment env = environment();
    ASSERT_TRUE(row.damage(data, env)) << "could not damage the data";

    // The transmission diaphragm is set at random; in one start of eight it is the right one and
    // the stand opens instead of refusing. Such a start is quit and the session begun again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto run = start(env);
        const QString window = run->mainWindow();
        ASSERT_FALSE(window.isEmpty()) << "no main window\n" << qPrintable(run->output());
        EXPECT_TRUE(run->messages().isEmpty()) << "no box at start: " << qPrintable(run->messages().join('\n'));

        const auto [own, ground] = pictureOf(window, row.picture);
        if (row.picture == Picture::Apparatus) {
            EXPECT_GT(own, 0.95) << "the apparatus picture is missing";
        } else {
            EXPECT_GT(ground, 0.9) << "a blank light-blue picture";
            EXPECT_LT(own, 0.05) << "no apparatus pixels";
        }

        run->keys({QStringLiteral("Tab"), QStringLiteral("Return")});
        const bool refused = run->waitForMessages(1, row.standReachable ? 4000 : 1500);
        ASSERT_TRUE(run->running()) << qPrintable(run->output());
        const QStringList shown = run->messages();
        ASSERT_TRUE(run->quitThroughMenu()) << "the program did not quit\n" << qPrintable(run->output());
        EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
        EXPECT_FALSE(run->messages().join('\n').contains(QStringLiteral("声音错误"))) << "no sound-error box";
        EXPECT_EQ(run->messages(), shown) << "no box after the session";
        if (!row.standReachable) {
            EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join('\n'));
            return;
        }
        if (refused) {
            EXPECT_EQ(shown, QStringList{refusal});
            return;
        }
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join('\n'));
    }
    ADD_FAILURE() << "the stand never refused in eight starts";
}

INSTANTIATE_TEST_SUITE_P(Table, Faults, ::testing::ValuesIn(faults()), RowName());

// ---- The end of the program while the sound server is busy ----

// Other programs keep changing the sound server's output (each change is news the program's
// sound library is subscribed to) while the program is started and quit again and again. The
// program's end must never abort in the sound library, whatever the server is doing.
TEST_F(FaultTable, TheProgramEndsCleanlyWhileTheSoundServerKeepsChanging)
{
    if (tool("pactl").isEmpty() || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "no sound server of the tests' own (pactl and PULSE_SERVER)";
    // Four loops change the sink as fast as pactl can for as long as the guard lives. Each ends
    // by itself once the stop file is there, so no change comes after the volume is put back.
    struct ChangingSink {
        QString stop;
        std::vector<std::unique_ptr<QProcess>> loops;
        explicit ChangingSink(const QString &stopFile) : stop(stopFile)
        {
            const QString change = QStringLiteral("while [ ! -e \"$0\" ]; do pactl set-sink-volume @DEFAULT_SINK@ 90%; "
                                                  "pactl set-sink-volume @DEFAULT_SINK@ 100%; done");
            for (int i = 0; i < 4; ++i) {
                loops.push_back(std::make_unique<QProcess>());
                loops.back()->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), change, stop});
            }
        }
        ~ChangingSink()
        {
            writeFile(stop, {});
            for (auto &p : loops)
                if (!p->waitForFinished(5000))
                    p->kill();
            // The other system tests record the sink at its full volume.
            QProcess::execute(tool("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
                                              QStringLiteral("100%")});
        }
    } changing(data.root() + QStringLiteral("/stop-changing"));
    for (auto &p : changing.loops)
        ASSERT_TRUE(p->waitForStarted(5000));
    for (int attempt = 0; attempt < 6; ++attempt) {
        auto run = start(environment());
        QString failure;
        if (run->mainWindow().isEmpty())
            failure = QStringLiteral("no main window");
        else if (!run->quitThroughMenu())
            failure = QStringLiteral("the program did not quit");
        else if (run->status() != 0)
            failure = QStringLiteral("exit status %1").arg(run->status());
        if (!failure.isEmpty())
            FAIL() << "start " << attempt + 1 << ": " << qPrintable(failure) << "\n" << qPrintable(run->output());
    }
}

// ---- The highlight of a hot spot without its picture ----

struct Highlight : NamedRow {
    const char *damage; // "", "missing" or "garbage"
    bool drawn;
};

class Highlights : public FaultTable, public ::testing::WithParamInterface<Highlight> {};

TEST_P(Highlights, OverTheStandTheHighlightIsDrawnOnlyFromItsPicture)
{
    const Highlight &row = GetParam();
    // The place of the stand's hot spot, from the build's own mask.
    media::TRes2Bmp loader;
    loader.UseLibrary(QDir::current().absoluteFilePath(QStringLiteral("vlres.dll")));
    lab::Indexed<lab::Rect16, 1, 7> rects{};
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        platform::Bitmap mask;
        ASSERT_TRUE(loader.LoadToBitmap(mask, QStringLiteral("mask0%1").arg(i)));
        rects[i] = view::hotRectFor(i, apparatus.origin, mask.width(), mask.height());
    }
    const std::optional<QPoint> point = view::pointOn(rects, view::electrodeStand);
    ASSERT_TRUE(point);
    const platform::Rect area = view::highlightArea(view::electrodeStand, rects[view::electrodeStand]);

    QProcessEnvironment env = environment();
    const QString damage = QLatin1String(row.damage);
    if (!damage.isEmpty()) {
        const Fault *fault = nullptr;
        static const std::vector<Fault> table = faults();
        for (const Fault &f : table)
            if (f.name == std::string(damage == QLatin1String("missing") ? "StandMaskMissing" : "StandMaskIsGarbage"))
                fault = &f;
        ASSERT_TRUE(fault && fault->damage(data, env));
    }
    auto run = start(env);
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    pictureOf(window, Picture::Apparatus);
    const QRect at = s_x->geometry(window);
    const QPoint picture = at.topLeft() + QPoint(4, 4);
    const QRect place(picture + QPoint(area.left, area.top), picture + QPoint(area.right - 1, area.bottom - 1));
    const QRect caption(picture + QPoint(view::captionBox.left, view::captionBox.top),
                        picture + QPoint(view::captionBox.right - 1, view::captionBox.bottom - 1));
    const QImage before = s_x->screen(data.root() + QStringLiteral("/before.png"));

    const QPoint target = picture + *point;
    s_x->x(tool("xdotool"), {QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y())});
    QImage after;
    const bool changed = QTest::qWaitFor([&] {
        after = s_x->screen(data.root() + QStringLiteral("/after.png"));
        return after.copy(place) != before.copy(place);
    }, row.drawn ? 8000 : 2000);
    EXPECT_EQ(changed, row.drawn) << "the stand's highlight";
    EXPECT_EQ(after.copy(caption) != before.copy(caption), row.drawn) << "the caption strip";
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
    EXPECT_TRUE(run->messages().isEmpty()) << qPrintable(run->messages().join('\n'));
}

INSTANTIATE_TEST_SUITE_P(Table, Highlights,
                         ::testing::Values(Highlight{{"IntactMask"}, "", true},
                                           Highlight{{"MaskMissing"}, "missing", false},
                                           Highlight{{"MaskIsGarbage"}, "garbage", false}),
                         RowName());

// ---- The report program ----

struct ReportCase : NamedRow {
    const char *program; // nullptr: none; else the file's content
    bool executable;
    bool ownReport;      // the program's own report window opens
};

class ReportProgram : public FaultTable, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportProgram, TheReportCommandOpensTheProgramOrTheOwnReport)
{
    const ReportCase &row = GetParam();
    const QString marker = data.root() + QStringLiteral("/report-ran");
    const QString report = data.root() + QStringLiteral("/REPORT/REPORT.EXE");
    if (row.program) {
        ASSERT_TRUE(QDir().mkpath(data.root() + QStringLiteral("/REPORT")));
        ASSERT_TRUE(writeFile(report, QByteArray(row.program).replace("MARKER", marker.toUtf8())));
        QFile::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (row.executable)
            p |= QFileDevice::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(report, p));
    }
    auto run = start(environment());
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    // 实验报告 is the fifth command of the popup menu.
    run->keys({QStringLiteral("shift+F10")});
    QTest::qWait(300);
    run->keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
               QStringLiteral("Down"), QStringLiteral("Return")});
    const bool second = QTest::qWaitFor([&] { return s_x->visibleWindows().size() >= 2; }, row.ownReport ? 8000 : 2000);
    EXPECT_EQ(second, row.ownReport) << "the program's own report window";
    if (!row.ownReport)
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 8000)) << "the report program ran";
    else
        EXPECT_FALSE(QFile::exists(marker));
    ASSERT_TRUE(run->running()) << qPrintable(run->output());
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
    EXPECT_TRUE(run->messages().isEmpty()) << qPrintable(run->messages().join('\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportProgram,
    ::testing::Values(ReportCase{{"Missing"}, nullptr, false, true},
                      ReportCase{{"PresentButNotExecutable"}, "#!/bin/sh\ntouch 'MARKER'\n", false, true},
                      ReportCase{{"NotAProgramThoughExecutable"}, "\x7f" "ELF garbage", true, true},
                      ReportCase{{"AWorkingProgram"}, "#!/bin/sh\ntouch 'MARKER'\n", true, false}),
    RowName());

// ---- Working folders, and what the program leaves on disk ----

// Every file and folder below `root`, with its size and time of change.
QStringList listing(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        out << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
                   info.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

// A folder nobody may write to (but root, which the tests often are).
QString readOnlyFolder(const QString &path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return path;
}

// The same session everywhere: the stand refuses or opens, 实验报告 opens the report, 退出实验.
void session(ProgramRun &run)
{
    run.keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    (void)run.waitForMessages(1, 3000);
    run.keys({QStringLiteral("shift+F10")});
    QTest::qWait(300);
    run.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Down"), QStringLiteral("Return")});
    QTest::qWait(1000);
}

TEST_F(FaultTable, FromAReadOnlyWorkingFolderAsAnOrdinaryUserItWorksAndQuits)
{
    // Root may write into a read-only folder; an ordinary user (nobody) may not.
    const QString setpriv = tool("setpriv");
    if (setpriv.isEmpty())
        GTEST_SKIP() << "setpriv (util-linux) is not installed";
    const QString folder = readOnlyFolder(data.root() + QStringLiteral("/work"));
    const QString home = readOnlyFolder(data.root() + QStringLiteral("/home"));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                             "PULSE_SERVER", "PULSE_RUNTIME_PATH"})
        env.remove(QLatin1String(name));
    auto run = start(env, executable(), folder,
                     {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                      QStringLiteral("--clear-groups"), QStringLiteral("--")});
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    const auto [own, ground] = pictureOf(window, Picture::Apparatus);
    EXPECT_GT(own, 0.95) << "the apparatus picture, read by the ordinary user";
    session(*run);
    ASSERT_TRUE(run->running()) << qPrintable(run->output());
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
    const QStringList shown = run->messages();
    EXPECT_TRUE(shown.isEmpty() || shown == QStringList{refusal}) << qPrintable(shown.join('\n'));
    EXPECT_TRUE(listing(folder).isEmpty());
    EXPECT_TRUE(listing(home).isEmpty());
}

TEST_F(FaultTable, FromTheRootFolderItFindsTheDataNextToItsExecutable)
{
    const QString beside = data.path(QStringLiteral("spectrograph"));
    ASSERT_TRUE(QFile::copy(executable(), beside));
    auto run = start(s_x->environment(), beside, QDir::rootPath());
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    const auto [own, ground] = pictureOf(window, Picture::Apparatus);
    EXPECT_GT(own, 0.95);
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
    EXPECT_TRUE(run->messages().isEmpty()) << "no missing-data box: " << qPrintable(run->messages().join('\n'));
}

TEST_F(FaultTable, WithoutAnyDataTheMissingDataBoxComesOnceAndTheProgramStillWorks)
{
    const QString bin = data.root() + QStringLiteral("/alone/bin");
    const QString empty = data.root() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(empty));
    const QStringList places = platform::dataFolderCandidates(empty, bin);
    if (!platform::findDataFolder(places).isEmpty())
        GTEST_SKIP() << "this machine has the data installed at " << qPrintable(platform::findDataFolder(places));
    ASSERT_TRUE(QFile::copy(executable(), bin + QStringLiteral("/spectrograph")));
    QProcessEnvironment env = s_x->environment();
    env.insert(QLatin1String(platform::dataFolderVariable), empty);
    auto run = start(env, bin + QStringLiteral("/spectrograph"), QDir::rootPath());
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    const auto [own, ground] = pictureOf(window, Picture::Blank);
    EXPECT_GT(ground, 0.9);
    session(*run);
    ASSERT_TRUE(run->running()) << qPrintable(run->output());
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());
    const QStringList shown = run->messages();
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join('\n'));
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("error: 找不到实验的数据文件"))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(empty)) << "the folders looked at";
}

TEST_F(FaultTable, ASessionWritesNothingToDisk)
{
    // Run as root here, so that a write would succeed and show. The working folder and HOME are
    // empty and read-only, the configuration, cache and data folders of XDG unset (so inside
    // HOME), the runtime and temporary folders private ones.
    const QString folder = readOnlyFolder(data.root() + QStringLiteral("/work"));
    const QString home = readOnlyFolder(data.root() + QStringLiteral("/home"));
    const QString runtime = data.root() + QStringLiteral("/runtime");
    const QString temporary = data.root() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(temporary));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("TMPDIR"), temporary);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    const QStringList watched = {folder, home, data.folder(), runtime, temporary};
    QStringList before;
    for (const QString &tree : watched)
        before += listing(tree);

    auto run = start(env, executable(), folder);
    const QString window = run->mainWindow();
    ASSERT_FALSE(window.isEmpty()) << qPrintable(run->output());
    session(*run);
    ASSERT_TRUE(run->running()) << qPrintable(run->output());
    ASSERT_TRUE(run->quitThroughMenu()) << qPrintable(run->output());
    EXPECT_EQ(run->status(), 0) << qPrintable(run->output());

    QStringList after;
    for (const QString &tree : watched)
        after += listing(tree);
    // Left open: PulseAudio's client library makes its authentication cookie (and the folders
    // to it) in HOME when it first connects and finds none; the program has no say in that.
    // Everything else must stay as it was.
    const QString cookie = home + QStringLiteral("/.config/pulse");
    QStringList created, gone;
    for (const QString &entry : after)
        if (!before.contains(entry) && !entry.startsWith(home + QStringLiteral("/.config ")) &&
            !entry.startsWith(cookie + QLatin1Char(' ')) && !entry.startsWith(cookie + QStringLiteral("/cookie ")))
            created << entry;
    for (const QString &entry : before)
        if (!after.contains(entry))
            gone << entry;
    EXPECT_TRUE(created.isEmpty()) << "written: " << qPrintable(created.join('\n'));
    EXPECT_TRUE(gone.isEmpty()) << "changed or removed: " << qPrintable(gone.join('\n'));
}

} // namespace
