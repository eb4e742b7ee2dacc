// Where the program finds its data from any working folder: the order of the places looked
// at, the names taken from the folder found, and the one message when there is none.
#include "app/Program.h"
#include "media/Res2bmp.h"
#include "media/WavePlayer.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "support/NamedRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::NamedRow;
using testing_support::RowName;

namespace {

// A prefix with its executable folder and installed data folder, a folder that the environment
// may name, and a working folder that holds nothing. The data folder and the working folder
// are put back afterwards.
class DataPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        environment = root.filePath(QStringLiteral("from-environment"));
        executable = root.filePath(QStringLiteral("prefix/bin"));
        installed = root.filePath(QStringLiteral("prefix/share/spectrograph"));
        elsewhere = root.filePath(QStringLiteral("elsewhere"));
        for (const QString &folder : {environment, executable, installed, elsewhere})
            ASSERT_TRUE(QDir().mkpath(folder));
        m_previousFolder = platform::dataFolder();
        m_previousCurrent = QDir::currentPath();
        m_build = QDir::currentPath();
    }
    void TearDown() override
    {
        platform::setDataFolder(m_previousFolder == m_previousCurrent ? QString() : m_previousFolder);
        QDir::setCurrent(m_previousCurrent);
    }

    // The data as a build or an installation lays it out: the bitmap library and sound/.
    void putData(const QString &folder, bool library = true, bool sounds = true) const
    {
        const QDir dir(folder);
        if (library) {
            ASSERT_TRUE(QFile::copy(QDir(m_build).filePath(QStringLiteral("vlres.dll")),
                                    dir.filePath(QStringLiteral("vlres.dll"))));
        }
        if (sounds) {
            ASSERT_TRUE(dir.mkpath(QStringLiteral("sound")));
            ASSERT_TRUE(QFile::copy(QDir(m_build).filePath(QStringLiteral("sound/warn01.wav")),
                                    dir.filePath(QStringLiteral("sound/warn01.wav"))));
        }
    }

    QString environment, executable, installed, elsewhere;

private:
    QTemporaryDir m_root;
    QString m_previousFolder, m_previousCurrent, m_build;
};

TEST_F(DataPlaces, AreLookedAtEnvironmentFirstThenTheExecutableThenTheInstalledFolder)
{
    const QStringList places = platform::dataFolderCandidates(environment, executable);
    ASSERT_GE(places.size(), 3);
    EXPECT_EQ(places.mid(0, 3), (QStringList{environment, executable, installed}));
    // Without the variable the executable's folder comes first.
    const QStringList unset = platform::dataFolderCandidates(QString(), executable);
    ASSERT_GE(unset.size(), 2);
    EXPECT_EQ(unset.mid(0, 2), (QStringList{executable, installed}));
    // A relative folder in the variable is taken from the working folder.
    QDir::setCurrent(elsewhere);
    EXPECT_EQ(platform::dataFolderCandidates(QStringLiteral("data"), executable).value(0),
              QDir(elsewhere).filePath(QStringLiteral("data")));
}

TEST_F(DataPlaces, ThisProcessLooksAtItsVariableAndItsOwnFolder)
{
    qputenv(platform::dataFolderVariable, environment.toLocal8Bit());
    const QStringList places = platform::dataFolderCandidates();
    qunsetenv(platform::dataFolderVariable);
    ASSERT_GE(places.size(), 2);
    EXPECT_EQ(places[0], environment);
    EXPECT_EQ(places[1], QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

// Which of the three places hold the data, and which one is taken.
struct Layout : NamedRow {
    bool environmentSet;
    bool inEnvironment, inExecutable, inInstalled;
    const char *expected; // "environment", "executable", "installed" or "" (none)
};

class DataLookup : public DataPlaces, public ::testing::WithParamInterface<Layout> {};

TEST_P(DataLookup, TakesTheFirstPlaceThatHoldsTheData)
{
    const Layout &row = GetParam();
    // Either half of the data marks a data folder: the library alone, or the sound folder alone.
    if (row.inEnvironment)
        putData(environment, true, false);
    if (row.inExecutable)
        putData(executable, false, true);
    if (row.inInstalled)
        putData(installed);
    const QStringList places =
        platform::dataFolderCandidates(row.environmentSet ? environment : QString(), executable).mid(0, 3);
    const QString expected = QString::fromLatin1(row.expected);
    const QString want = expected == QLatin1String("environment") ? environment
                         : expected == QLatin1String("executable") ? executable
                         : expected == QLatin1String("installed")  ? installed
                                                                   : QString();
    EXPECT_EQ(platform::findDataFolder(places), want);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataLookup,
    ::testing::Values(Layout{{"EnvironmentBeforeTheOthers"}, true, true, true, true, "environment"},
                      Layout{{"EnvironmentWithoutDataIsPassedOver"}, true, false, true, true, "executable"},
                      Layout{{"UnsetEnvironmentIsPassedOver"}, false, true, true, true, "executable"},
                      Layout{{"BuildFolderBeforeTheInstallation"}, false, false, true, true, "executable"},
                      Layout{{"InstalledWhenTheExecutableFolderHasNone"}, false, false, false, true, "installed"},
                      Layout{{"InstalledAfterAnEmptyEnvironment"}, true, false, false, true, "installed"},
                      Layout{{"NoneAnywhere"}, true, false, false, false, ""}),
    RowName());

TEST_F(DataPlaces, TheRelativeNamesAreTakenFromTheFolderFoundWhateverTheWorkingFolder)
{
    putData(installed);
    QDir::setCurrent(elsewhere);
    platform::MessageRecorder messages;
    ASSERT_EQ(app::locateData({environment, executable, installed}), installed);
    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(platform::dataFolder(), installed);

    // The bitmap library by its name "vlres.dll".
    media::TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap vl1;
    EXPECT_TRUE(loader.LoadToBitmap(vl1, QStringLiteral("VL1")));
    EXPECT_FALSE(vl1.isEmpty());
    // A cue by its name "sound/warn01.wav": the real output opens it, and refuses a missing one.
    const auto output = media::makeSystemAudioOutput();
    EXPECT_NO_THROW(output->open(QStringLiteral("sound/warn01.wav")));
    EXPECT_THROW(output->open(QStringLiteral("sound/warn02.wav")), media::AudioError);
    output->close();

    // The report program by its name "../REPORT/REPORT.EXE", one level above the data folder.
    const QDir prefix(QDir(installed).filePath(QStringLiteral("..")));
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("REPORT")));
    const QString report = prefix.filePath(QStringLiteral("REPORT/REPORT.EXE"));
    const QString mark = prefix.filePath(QStringLiteral("REPORT/started"));
    {
        QFile script(report);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch started\n"); // in its own folder, where it was started
    }
    QFile::setPermissions(report, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(platform::startProgram(QStringLiteral("../REPORT/REPORT.EXE")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 5000));
    // The working folder plays no part.
    EXPECT_FALSE(QFile::exists(QDir(elsewhere).filePath(QStringLiteral("started"))));
}

TEST_F(DataPlaces, WithoutDataItSaysSoOnceAndTheNamesStayWithTheWorkingFolder)
{
    QDir::setCurrent(elsewhere);
    platform::MessageRecorder messages;
    const QStringList places{environment, executable, installed};
    EXPECT_EQ(app::locateData(places), QString());
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries()[0].kind, platform::MessageKind::Error);
    const QString text = messages.entries()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("找不到实验的数据文件"))) << qPrintable(text);
    for (const QString &folder : places)
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << qPrintable(folder);
    EXPECT_TRUE(text.contains(QLatin1String(platform::dataFolderVariable)));

    // The program goes on with the names taken from the working folder, as they always were.
    EXPECT_EQ(platform::dataFolder(), QDir::currentPath());
    putData(elsewhere);
    media::TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap vl1;
    EXPECT_TRUE(loader.LoadToBitmap(vl1, QStringLiteral("VL1")));
}

} // namespace
