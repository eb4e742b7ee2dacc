// The command line: --help and --version answer without a window, anything not understood is
// refused with the usage and status 2, and Qt's own options are left to Qt.
#include "app/Program.h"
#include "support/NamedRows.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using app::CommandLine;
using testing_support::NamedRow;
using testing_support::RowName;

namespace {

struct Arguments : NamedRow {
    QStringList arguments;
    CommandLine::Action action;
    const char *wrong = ""; // the argument named as not understood
    bool missingValue = false;
};

class CommandLineReading : public ::testing::TestWithParam<Arguments> {};

TEST_P(CommandLineReading, TellsWhatIsAskedFor)
{
    const Arguments &row = GetParam();
    const CommandLine c = app::parseCommandLine(row.arguments);
    EXPECT_EQ(c.action, row.action);
    EXPECT_EQ(c.wrongArgument, QString::fromLatin1(row.wrong));
    EXPECT_EQ(c.missingValue, row.missingValue);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineReading,
    ::testing::Values(
        Arguments{{"Nothing"}, {}, CommandLine::Run},
        Arguments{{"Help"}, {QStringLiteral("--help")}, CommandLine::Help},
        Arguments{{"ShortHelp"}, {QStringLiteral("-h")}, CommandLine::Help},
        Arguments{{"Version"}, {QStringLiteral("--version")}, CommandLine::Version},
        Arguments{{"ShortVersion"}, {QStringLiteral("-v")}, CommandLine::Version},
        Arguments{{"QtOptionWithItsValue"}, {QStringLiteral("-platform"), QStringLiteral("offscreen")}, CommandLine::Run},
        Arguments{{"QtOptionWithTwoDashes"}, {QStringLiteral("--style"), QStringLiteral("fusion")}, CommandLine::Run},
        Arguments{{"QtOptionWithAttachedValue"}, {QStringLiteral("-stylesheet=a.qss")}, CommandLine::Run},
        Arguments{{"QtFlag"}, {QStringLiteral("-reverse")}, CommandLine::Run},
        // The value of a Qt option is not read as an option of ours.
        Arguments{{"ValueThatLooksLikeHelp"}, {QStringLiteral("-qwindowtitle"), QStringLiteral("--help")}, CommandLine::Run},
        Arguments{{"HelpAfterAQtOption"}, {QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("--help")}, CommandLine::Help},
        Arguments{{"UnknownOption"}, {QStringLiteral("--bogus")}, CommandLine::Wrong, "--bogus"},
        Arguments{{"UnknownShortOption"}, {QStringLiteral("-x")}, CommandLine::Wrong, "-x"},
        Arguments{{"PlainWord"}, {QStringLiteral("plate.txt")}, CommandLine::Wrong, "plate.txt"},
        Arguments{{"LoneDash"}, {QStringLiteral("-")}, CommandLine::Wrong, "-"},
        Arguments{{"FlagGivenAValue"}, {QStringLiteral("-reverse=yes")}, CommandLine::Wrong, "-reverse=yes"},
        Arguments{{"HelpGivenAValue"}, {QStringLiteral("--help=me")}, CommandLine::Wrong, "--help=me"},
        Arguments{{"QtOptionWithoutItsValue"}, {QStringLiteral("-platform")}, CommandLine::Wrong, "-platform", true},
        Arguments{{"WrongBeforeHelp"}, {QStringLiteral("--bogus"), QStringLiteral("--help")}, CommandLine::Wrong, "--bogus"}),
    RowName());

// The built program, run the way a user runs it from a terminal that has no display: were a
// window opened, Qt would stop the program for want of a display.
struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome runProgram(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QDir::rootPath());
    p.start(QDir::current().absoluteFilePath(QStringLiteral("spectrograph")), arguments);
    Outcome r;
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(ProgramOptions, HelpAndVersionPrintAndEndWithoutAWindow)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral("spectrograph"))) << "run in the build folder";
    const Outcome help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0) << qPrintable(help.err);
    EXPECT_EQ(help.out, app::usageText());
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("用法：spectrograph")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
    EXPECT_TRUE(help.err.isEmpty()) << qPrintable(help.err);

    const Outcome version = runProgram({QStringLiteral("-v")});
    EXPECT_EQ(version.status, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, QStringLiteral("spectrograph " SPECTRO_VERSION "\n"));
}

TEST(ProgramOptions, AnythingElseIsRefusedWithTheUsageAndStatusTwo)
{
    for (const QStringList &arguments : {QStringList{QStringLiteral("--bogus")},
                                         QStringList{QStringLiteral("-platform")},
                                         QStringList{QStringLiteral("plate.txt")}}) {
        SCOPED_TRACE(qPrintable(arguments.join(QLatin1Char(' '))));
        const Outcome r = runProgram(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(arguments[0])) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith(app::usageText())) << qPrintable(r.err);
    }
}

} // namespace
